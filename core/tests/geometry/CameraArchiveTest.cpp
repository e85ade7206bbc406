/*
 * Tests of the Camera text archive. They pin the saved form of a zero camera, load a hand-written
 * archive field by field, and save it back byte for byte. They round-trip awkward values exactly,
 * and refuse a newer class version of any archived type with one logged error. They also show what
 * a failed load leaves behind. CameraTexts.h supplies the save and load wrappers and the
 * hand-written text, whose class versions each case can raise one at a time.
 */
#include "CameraTexts.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zu::utility::geometry::testing
{
namespace
{

TEST(CameraArchive, AllZeroCameraHasTheRecordedLengthAndPrefix)
{
    const std::string text = SaveText(Camera{});
    // The length pins the whole saved form, so any change in the field set or number formatting
    // moves it.
    EXPECT_EQ(text.size(), 2023u);
    // rfind starting at position 0 returns 0 only when the text begins with this prefix.
    EXPECT_EQ(text.rfind("22 serialization::archive 19 0 0 0 0 3 0.00000000000000000e+00 ", 0), 0u);
}

TEST(CameraArchive, HandWrittenTextLoadsFieldByField)
{
    Camera camera;
    ASSERT_TRUE(LoadText(HandWrittenCameraText(), camera));

    // Exact comparisons are fine here because every value in the hand-written text is exactly
    // representable in binary.
    EXPECT_EQ(camera.transform.translation[0], 1.5);
    EXPECT_EQ(camera.transform.translation[1], -2.0);
    EXPECT_EQ(camera.transform.translation[2], 0.25);
    EXPECT_EQ(camera.transform.rotation[1][1], 1.0);
    EXPECT_EQ(camera.transform.rotation[0][1], 0.0);

    const Optical& optical = camera.optical;
    EXPECT_EQ(optical.left, -0.5);
    EXPECT_EQ(optical.right, 0.5);
    EXPECT_EQ(optical.top, -0.375);
    EXPECT_EQ(optical.bottom, 0.375);
    EXPECT_EQ(optical.sensorSizeInMM[0], 36.0);
    EXPECT_EQ(optical.sensorSizeInMM[1], 24.0);
    EXPECT_EQ(optical.retargetSensorSizeA[1], 18.0);
    EXPECT_EQ(optical.retargetFilmOffsetA[1], -0.5);
    EXPECT_EQ(optical.retargetSensorSizeB[0], 30.0);
    EXPECT_EQ(optical.retargetFilmOffsetB[1], 0.25);
    EXPECT_EQ(optical.projectionCenterInNDC[0], 0.5);

    const LensEncoder& lens = camera.lensEncoder;
    EXPECT_EQ(lens.zoom.mappedValue, 50.0);
    EXPECT_EQ(lens.zoom.normalized, 0.25);
    EXPECT_EQ(lens.iris.mappedValue, 4.0);
    EXPECT_EQ(lens.iris.normalized, 0.75);
    EXPECT_EQ(lens.focus.mappedValue, 2.0);
    EXPECT_EQ(lens.focus.normalized, 0.5);

    const ZuCameraModelParams& params = camera.modelParams;
    EXPECT_EQ(params.carriedValue1, 7);
    EXPECT_EQ(params.distortionType, 12);
    EXPECT_EQ(params.resolution, Eigen::Vector2i(1920, 1080));
    EXPECT_EQ(params.carriedValue2, -3);
    EXPECT_EQ(params.parameters[1], 1.5);
    EXPECT_EQ(params.parameters[4], -0.125);
    EXPECT_EQ(params.parameters[5], 0.0625);
    EXPECT_EQ(params.parameters[15], 0.0);
    // The text stores lens values in the order 3, 2, then 5, 4, then 1, 0. Reading 0.5, 2.0, then
    // 0.75, 4.0, then 0.25, 50.0 reassembles into index order as 50, 0.25, 2, 0.5, 4, 0.75.
    const std::array<double, 6> lensValues{50.0, 0.25, 2.0, 0.5, 4.0, 0.75};
    EXPECT_EQ(params.lensValues, lensValues);
    EXPECT_EQ(params.sizePairs[0], Eigen::Vector2d(0.5, 0.25));
    EXPECT_EQ(params.sizePairs[2], Eigen::Vector2d(0.125, -0.125));
    EXPECT_EQ(params.sizePairs[5], Eigen::Vector2d(6.0, 8.0));
    EXPECT_EQ(params.transform.translation[2], 3.0);
    EXPECT_EQ(params.transform.rotation[0][0], -1.0);
}

TEST(CameraArchive, SavingTheLoadedCameraGivesTheHandWrittenText)
{
    Camera camera;
    ASSERT_TRUE(LoadText(HandWrittenCameraText(), camera));
    // Equality of the whole string, trailing newline included, proves the save reproduces the
    // format byte for byte.
    EXPECT_EQ(SaveText(camera), HandWrittenCameraText());
}

// Fills many fields with values that are inexact in binary and of alternating sign. It also adds
// extremes: int32 minimum, the smallest denormal and the most negative finite double. A round trip
// that loses any digit therefore shows up.
Camera IrregularCamera()
{
    Camera camera;
    double value = 0.1;
    // Each call multiplies and returns the new value, so the sequence runs -0.137, 0.18769,
    // -0.2571353 and so on.
    auto next = [&value] { return value *= -1.37; };
    for (auto& t : camera.transform.translation)
    {
        t = next();
    }
    for (auto& row : camera.transform.rotation)
    {
        for (auto& r : row)
        {
            r = next();
        }
    }
    camera.optical.left = next();
    camera.optical.right = next();
    camera.optical.top = next();
    camera.optical.bottom = next();
    camera.optical.sensorSizeInMM[0] = next();
    camera.optical.retargetFilmOffsetB[1] = next();
    camera.optical.projectionCenterInNDC[1] = next();
    camera.lensEncoder.focus.normalized = next();
    camera.lensEncoder.iris.mappedValue = next();
    camera.modelParams.distortionType = -1;
    camera.modelParams.resolution = {4096, 2160};
    camera.modelParams.carriedValue2 = std::numeric_limits<int32_t>::min();
    for (auto& p : camera.modelParams.parameters)
    {
        p = next();
    }
    for (auto& pair : camera.modelParams.sizePairs)
    {
        // A braced initialiser list evaluates left to right, so x always takes the earlier value.
        pair = {next(), next()};
    }
    for (auto& l : camera.modelParams.lensValues)
    {
        l = next();
    }
    camera.modelParams.transform.translation[1] = std::numeric_limits<double>::denorm_min();
    camera.modelParams.transform.rotation[2][2] = -std::numeric_limits<double>::max();
    return camera;
}

TEST(CameraArchive, SavedCameraLoadsBackEqualBitForBit)
{
    const Camera written = IrregularCamera();
    Camera read;
    ASSERT_TRUE(LoadText(SaveText(written), read));
    EXPECT_EQ(read, written);
    // Doubles travel with 17 significant digits, so the tolerant comparison hides nothing here.
    EXPECT_EQ(read.optical.left, written.optical.left);
    EXPECT_EQ(read.modelParams.parameters[9], written.modelParams.parameters[9]);
    EXPECT_EQ(read.modelParams.transform.translation[1], std::numeric_limits<double>::denorm_min());
}

// name becomes the test's suffix, versions sets the class versions written into the text, and
// message is the expected exception text.
struct NewerVersionCase
{
    const char* name;
    ClassVersions versions;
    const char* message;
};

class CameraArchiveNewerVersion : public ::testing::TestWithParam<NewerVersionCase>
{
};

TEST_P(CameraArchiveNewerVersion, IsRefusedWithTheTypeNameAndLogged)
{
    const NewerVersionCase& param = GetParam();
    zu::testing::LogCapture logs;
    Camera camera;
    EXPECT_FALSE(LoadText(HandWrittenCameraText(param.versions), camera));
    // Exactly one error record is expected, from the LoadArchive context, carrying the exception
    // text after a fixed prefix.
    ASSERT_EQ(logs.Records().size(), 1u);
    EXPECT_EQ(logs.Records()[0].level, log::Level::Error);
    EXPECT_EQ(logs.Records()[0].context, "LoadArchive");
    EXPECT_EQ(logs.Records()[0].message, std::string("Loading failed with exception: ") + param.message);
}

// Returns the default versions with one member changed through a member pointer. For example,
// With(&ClassVersions::optical, 2) leaves everything at its default except optical, raised from 1
// to 2.
ClassVersions With(int ClassVersions::*member, int version)
{
    ClassVersions versions;
    versions.*member = version;
    return versions;
}

// Each case raises one type's version one above its default. The name lambda makes test names end
// in that type, such as .../Optical.
INSTANTIATE_TEST_SUITE_P(
    EveryArchivedType, CameraArchiveNewerVersion,
    ::testing::Values(
        NewerVersionCase{"Camera", With(&ClassVersions::camera, 1),
                         "Version 1 of struct zu::utility::geometry::Camera is unsupported"},
        NewerVersionCase{"Transform", With(&ClassVersions::transform, 1),
                         "Version 1 of struct zu::utility::geometry::Transform is unsupported"},
        NewerVersionCase{"Optical", With(&ClassVersions::optical, 2),
                         "Version 2 of struct zu::utility::geometry::Optical is unsupported"},
        NewerVersionCase{"LensEncoder", With(&ClassVersions::lensEncoder, 1),
                         "Version 1 of struct zu::utility::geometry::LensEncoder is unsupported"},
        NewerVersionCase{"ModelParams", With(&ClassVersions::modelParams, 3),
                         "Version 3 of struct zu::utility::geometry::ZuCameraModelParams is unsupported"},
        NewerVersionCase{"IntVector", With(&ClassVersions::intVector, 1),
                         "Version 1 of class Eigen::Matrix<int,2,1,0,2,1> is unsupported"},
        NewerVersionCase{"ParameterArray", With(&ClassVersions::parameterArray, 2),
                         "Version 2 of struct zu::utility::geometry::ParameterArray is unsupported"},
        NewerVersionCase{"DoubleVector", With(&ClassVersions::doubleVector, 1),
                         "Version 1 of class Eigen::Matrix<double,2,1,0,2,1> is unsupported"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraArchive, FailedLoadKeepsWhatWasReadBeforeTheFailure)
{
    zu::testing::LogCapture logs;
    Camera camera;
    // The parameter block's newer version stops the load after the resolution.
    LoadText(HandWrittenCameraText(With(&ClassVersions::parameterArray, 2)), camera);
    // The return value is ignored. Fields read before the refused parameter block keep their
    // loaded values, and those after it stay at zero.
    EXPECT_EQ(camera.optical.sensorSizeInMM[0], 36.0);
    EXPECT_EQ(camera.modelParams.resolution, Eigen::Vector2i(1920, 1080));
    EXPECT_EQ(camera.modelParams.parameters[0], 0.0);
    EXPECT_EQ(camera.modelParams.lensValues[0], 0.0);
}

TEST(CameraArchive, PayloadThatIsNoArchiveLeavesAZeroCameraAndIsLogged)
{
    zu::testing::LogCapture logs;
    Camera camera;
    // A JSON payload fails before any field is read, so the camera stays equal to a default
    // Camera.
    EXPECT_FALSE(LoadText("{\"not\": \"an archive\"}", camera));
    EXPECT_EQ(camera, Camera{});
    ASSERT_EQ(logs.Records().size(), 1u);
    EXPECT_EQ(logs.Records()[0].context, "LoadArchive");
}

} // namespace
} // namespace zu::utility::geometry::testing
