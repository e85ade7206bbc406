/*
 * A rate counts as valid only when it was set and is finite, so zero and negative rates are valid
 * too.
 */
#include "time/FrameRate.h"

#include <cmath>

namespace zu::time
{

bool FrameRate::IsValid() const
{
    return value_ != kUnset && std::isfinite(value_);
}

} // namespace zu::time
