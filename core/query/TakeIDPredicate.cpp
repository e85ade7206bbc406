/*
 * Accepts a loaded take whose id is among the stored views; an unloadable take is rejected before
 * the enabled flag is consulted.
 */
#include "query/TakeIDPredicate.h"

#include <algorithm>

namespace zu::dlvo::query
{

bool TakeIDPredicate::Evaluate(const ITakeHandle& handle) const
{
    const auto& take = handle.GetTake();
    if (!take)
    {
        return false;
    }
    if (!enabled_)
    {
        return true;
    }
    const std::string_view id = take->GetId();
    return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

} // namespace zu::dlvo::query
