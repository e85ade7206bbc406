/*
 * Tests the approximate-equality rules. IsApprox is checked on 2-vectors of doubles and integers
 * and on 4-vectors with an explicit precision. Camera::operator== is checked part by part through
 * one-field changes to a reference camera: frustum, parameters and lens values are compared within
 * a tolerance, size pairs relatively, and the sensor, transforms, lens encoder and integer fields
 * exactly. Any NaN makes cameras unequal, even a camera compared with itself.
 */
#include "geometry/Camera.h"
#include "geometry/IsApprox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace zu::utility::geometry
{
namespace
{

struct ApproxCase
{
    Eigen::Vector2d a;
    Eigen::Vector2d b;
    bool expected;
};

class IsApproxOfPairs : public ::testing::TestWithParam<ApproxCase>
{
};

TEST_P(IsApproxOfPairs, ComparesRelativeToTheSmallerLength)
{
    const ApproxCase& param = GetParam();
    EXPECT_EQ(IsApprox(param.a, param.b), param.expected);
    // Both argument orders are checked, so the rule must be symmetric.
    EXPECT_EQ(IsApprox(param.b, param.a), param.expected);
}

// A relative step of 1e-13 passes and 1e-11 fails. 1e-30 against zero fails, so a zero length
// leaves no room for any difference, while zero against zero passes. NaN never matches.
INSTANTIATE_TEST_SUITE_P(Cases, IsApproxOfPairs,
                         ::testing::Values(ApproxCase{{0.0, 0.0}, {0.0, 0.0}, true},
                                           ApproxCase{{0.0, 0.0}, {1.0, 0.0}, false},
                                           ApproxCase{{1.0, 0.0}, {1.0 + 1e-13, 0.0}, true},
                                           ApproxCase{{1.0, 0.0}, {1.0 + 1e-11, 0.0}, false},
                                           ApproxCase{{1e-30, 0.0}, {0.0, 0.0}, false},
                                           ApproxCase{{std::nan(""), 0.0}, {std::nan(""), 0.0}, false}));

TEST(IsApprox, IntegerPairsCompareAsDoublesAndFourVectorsTakeTheirPrecision)
{
    EXPECT_TRUE(IsApprox(Eigen::Vector2i(1920, 1080), Eigen::Vector2i(1920, 1080)));
    EXPECT_FALSE(IsApprox(Eigen::Vector2i(1920, 1080), Eigen::Vector2i(1920, 1081)));
    // A difference of 0.001 in one component is within a precision of 1e-2 but not 1e-4.
    EXPECT_TRUE(IsApprox(Eigen::Vector4d(1, 1, 1, 1), Eigen::Vector4d(1, 1, 1, 1.001), 1e-2));
    EXPECT_FALSE(IsApprox(Eigen::Vector4d(1, 1, 1, 1), Eigen::Vector4d(1, 1, 1, 1.001), 1e-4));
}

// Sets only a few fields, so most stay zero. That lets cases test changes both from a nonzero
// value and from zero.
Camera ReferenceCamera()
{
    Camera camera;
    camera.transform.translation[0] = 1.0;
    camera.transform.rotation[0][0] = 1.0;
    camera.optical.left = -0.5;
    camera.optical.right = 0.5;
    camera.optical.sensorSizeInMM[0] = 36.0;
    camera.optical.sensorSizeInMM[1] = 24.0;
    camera.lensEncoder.zoom.mappedValue = 50.0;
    camera.modelParams.distortionType = 12;
    camera.modelParams.resolution = {1920, 1080};
    camera.modelParams.parameters[0] = 1.0;
    camera.modelParams.sizePairs[0] = {0.036, 0.024};
    camera.modelParams.lensValues[0] = 50.0;
    return camera;
}

struct ChangeCase
{
    const char* name;
    std::function<void(Camera&)> change;
    bool stillEqual;
};

class CameraEquality : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P(CameraEquality, AppliesEachPartsRule)
{
    const Camera reference = ReferenceCamera();
    // The copy is changed by one field and compared in both orders, so each case checks symmetry
    // too.
    Camera changed = reference;
    GetParam().change(changed);
    EXPECT_EQ(changed == reference, GetParam().stillEqual);
    EXPECT_EQ(reference == changed, GetParam().stillEqual);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The frustum passes a 5e-8 change but fails 2e-7. A one-ulp sensor change and 1e-12 transform or
// encoder changes all fail, so those are exact. A 1e-14 relative change of a size pair passes, but
// 1e-20 from zero fails. A resolution of 1921 against 1920 fails, and so does a NaN in any part.
INSTANTIATE_TEST_SUITE_P(
    Rules, CameraEquality,
    ::testing::Values(
        ChangeCase{"FrustumWithinTolerance", [](Camera& c) { c.optical.left += 5e-8; }, true},
        ChangeCase{"FrustumBeyondTolerance", [](Camera& c) { c.optical.left += 2e-7; }, false},
        ChangeCase{"SensorLastBit",
                   [](Camera& c) { c.optical.sensorSizeInMM[0] = std::nextafter(36.0, 100.0); }, false},
        ChangeCase{"TransformExact", [](Camera& c) { c.transform.translation[0] += 1e-12; }, false},
        ChangeCase{"LensEncoderExact", [](Camera& c) { c.lensEncoder.zoom.mappedValue += 1e-12; }, false},
        ChangeCase{"ParameterWithinTolerance", [](Camera& c) { c.modelParams.parameters[0] += 5e-8; }, true},
        ChangeCase{"LensValueBeyondTolerance", [](Camera& c) { c.modelParams.lensValues[0] += 1e-6; }, false},
        ChangeCase{"SizePairRelative", [](Camera& c) { c.modelParams.sizePairs[0].x() *= 1.0 + 1e-14; },
                   true},
        ChangeCase{"SizePairFromZero", [](Camera& c) { c.modelParams.sizePairs[1].x() = 1e-20; }, false},
        ChangeCase{"ModelTransformExact", [](Camera& c) { c.modelParams.transform.translation[2] = 1e-300; },
                   false},
        ChangeCase{"DistortionType", [](Camera& c) { c.modelParams.distortionType = 11; }, false},
        ChangeCase{"CarriedValue", [](Camera& c) { c.modelParams.carriedValue2 = 1; }, false},
        ChangeCase{"ResolutionRelative", [](Camera& c) { c.modelParams.resolution.x() = 1921; }, false},
        ChangeCase{"NaNFrustum", [](Camera& c) { c.optical.top = kNaN; }, false},
        ChangeCase{"NaNParameter", [](Camera& c) { c.modelParams.parameters[3] = kNaN; }, false},
        ChangeCase{"NaNTransform", [](Camera& c) { c.transform.rotation[2][1] = kNaN; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraEquality, ACameraHoldingNaNDiffersFromItself)
{
    Camera camera = ReferenceCamera();
    camera.optical.bottom = kNaN;
    // NaN compares unequal to itself, so equality is not reflexive for such a camera.
    EXPECT_FALSE(camera == camera);
}

} // namespace
} // namespace zu::utility::geometry
