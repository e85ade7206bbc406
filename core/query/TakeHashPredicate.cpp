/*
 * Matches a loaded take's hash against the stored list; a take that cannot be loaded fails even
 * when the predicate is disabled.
 */
#include "query/TakeHashPredicate.h"

#include <algorithm>

namespace zu::dlvo::query
{

bool TakeHashPredicate::Evaluate(const ITakeHandle& handle) const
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
    const bool listed = std::find(hashes_.begin(), hashes_.end(), take->GetHash()) != hashes_.end();
    return include_ ? listed : !listed;
}

} // namespace zu::dlvo::query
