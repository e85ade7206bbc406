/*
 * Compares lens-encoder readings exactly, zoom, then focus, then iris, stopping at the first
 * differing reading.
 */
#include "geometry/LensEncoder.h"

namespace zu::utility::geometry
{

namespace
{

bool SameReading(const LensEncoder::Reading& left, const LensEncoder::Reading& right)
{
    // Plain == makes a NaN unequal even to itself.
    return left.normalized == right.normalized && left.mappedValue == right.mappedValue;
}

} // namespace

bool operator==(const LensEncoder& left, const LensEncoder& right)
{
    return SameReading(left.zoom, right.zoom) && SameReading(left.focus, right.focus) &&
           SameReading(left.iris, right.iris);
}

} // namespace zu::utility::geometry
