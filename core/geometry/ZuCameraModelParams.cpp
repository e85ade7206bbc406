/*
 * Implements lens-model equality by combining IsWithin for the double arrays with IsApprox for the
 * Eigen vectors, returning at the first field that differs.
 */
#include "geometry/ZuCameraModelParams.h"

#include "geometry/IsApprox.h"
#include "geometry/Tolerance.h"

#include <cstddef>

namespace zu::utility::geometry
{

namespace
{

template <std::size_t N>
bool AllWithin(const std::array<double, N>& left, const std::array<double, N>& right)
{
    for (std::size_t i = 0; i < N; ++i)
    {
        if (!IsWithin(left[i], right[i]))
        {
            return false;
        }
    }
    return true;
}

bool SameSizePairs(const ZuCameraModelParams& left, const ZuCameraModelParams& right)
{
    for (int i = 0; i < ZuCameraModelParams::kSizePairCount; ++i)
    {
        // Relative comparison: a zero pair equals only a zero pair, however small the other.
        if (!IsApprox(left.sizePairs[i], right.sizePairs[i]))
        {
            return false;
        }
    }
    return true;
}

} // namespace

bool operator==(const ZuCameraModelParams& left, const ZuCameraModelParams& right)
{
    // Example: resolutions (1920, 1080) and (1920, 1081) differ, as integer vectors match only
    // when identical; parameters 0.5 and 0.50000005 match.
    return left.distortionType == right.distortionType && IsApprox(left.resolution, right.resolution) &&
           left.carriedValue1 == right.carriedValue1 && left.carriedValue2 == right.carriedValue2 &&
           AllWithin<16>(left.parameters, right.parameters) && SameSizePairs(left, right) &&
           AllWithin(left.lensValues, right.lensValues) && left.transform == right.transform;
}

} // namespace zu::utility::geometry
