/*
 * Tests the static helpers of ZuCameraModelAuxiliary on concrete lens classes, mostly a simple
 * Brown model from MakeBrown. It covers display names and spherical checks by type, the nodal
 * point and thin-lens helpers, the projection matrix over the map window, and distortion grids and
 * full-resolution maps. It also covers the YAML dump through OpenCV FileStorage, identifiers and
 * flags, per-axis integers, and the slot stores for tables, matrices and value lists, including
 * writes from several threads.
 */
#include "ZuCameraModelAuxiliary.h"
#include "ZuAnamorphicLensDistortionDegree4.h"
#include "ZuFovCamera.h"
#include "ZuOpencvLensDistortion.h"
#include "ZuSimpleAnamorphicLensDistortion.h"
#include "ZuSimpleBrownModelLensDistortion.h"
#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/core/persistence.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Aux = ZuCameraModelAuxiliary;
using Eigen::Vector2d;

ZuSimpleBrownModelLensDistortion MakeBrown(const Eigen::Vector2i& resolution, double k1)
{
    ZuSimpleBrownModelLensDistortion model(0, 0, resolution);
    // Ten parameters: focal 0.9 horizontally and 0.9 * width / height vertically, so the pixel
    // focal is equal on both axes; the centre in the middle; k1 the only term. Index 9, read below
    // as the nodal point, is left at 0.
    model.SetDistortParameters({0.9, 0.9 * resolution.x() / resolution.y(), 0.5, 0.5, k1, 0, 0, 0, 0, 0});
    return model;
}

using zu::testing::TemporaryFolder;

TEST(ZuCameraModelAuxiliary, DisplayNamesByUnsignedTypeAndByModel)
{
    // The unsigned overload maps 14 and UINT_MAX alike to "Unknown Camera Type". The model
    // overload looks the name up from the model's own type.
    EXPECT_EQ(Aux::GetDistortionTypeDisplayName(1u), "Opencv");
    EXPECT_EQ(Aux::GetDistortionTypeDisplayName(6u), "Brown Conrady");
    EXPECT_EQ(Aux::GetDistortionTypeDisplayName(13u), "Kelvo Tessellon");
    EXPECT_EQ(Aux::GetDistortionTypeDisplayName(14u), "Unknown Camera Type");
    EXPECT_EQ(Aux::GetDistortionTypeDisplayName(UINT_MAX), "Unknown Camera Type");
    EXPECT_EQ(Aux::GetDistortionTypeDisplayName(ZuSimpleAnamorphicLensDistortion(0, 0, {64, 48})),
              "Anamorphic - Degree 2");
}

TEST(ZuCameraModelAuxiliary, SphericalLensesByType)
{
    const Eigen::Vector2i size(64, 48);
    EXPECT_TRUE(Aux::IsSphericalLens(ZuFovCamera(0, 0, size)));
    EXPECT_TRUE(Aux::IsSphericalLens(ZuOpencvLensDistortion(0, 0, size)));
    EXPECT_TRUE(Aux::IsSphericalLens(ZuSimpleBrownModelLensDistortion(0, 0, size)));
    EXPECT_FALSE(Aux::IsSphericalLens(ZuSimpleAnamorphicLensDistortion(0, 0, size)));
    EXPECT_FALSE(Aux::IsSphericalLens(ZuAnamorphicLensDistortionDegree4(0, 0, size)));
}

TEST(ZuCameraModelAuxiliary, NodalPointFallsBackToTheVerticalFocalLength)
{
    ZuSimpleBrownModelLensDistortion model = MakeBrown({1920, 1080}, 0.0);
    // While index 9 is 0 the nodal point falls back to the vertical focal in millimetres; once set
    // to 0.12 it reads that value. Pixels per metre is the resolution over 0.01 on both axes for a
    // model with no sensor size set.
    EXPECT_EQ(Aux::GetNodalPointIndex(model), 9);
    EXPECT_DOUBLE_EQ(Aux::GetNodalPoint(model), model.GetFocalLengthMm().y());
    std::vector<double> parameters = model.GetDistortParameters();
    parameters[9] = 0.12;
    model.SetDistortParameters(parameters);
    EXPECT_EQ(Aux::GetNodalPoint(model), 0.12);
    EXPECT_EQ(Aux::GetPixelsPerMetre(model), Vector2d(1920.0 / 0.01, 1080.0 / 0.01));
}

TEST(ZuCameraModelAuxiliary, ThinLensFormulas)
{
    // A focus of 0 or DBL_MAX leaves the focal 50 unchanged. An object at 50.0005, just past the
    // focal, gives -1. The last value is one thousandth of 1 / (1/50 - 1/1000) = 52.63.
    EXPECT_NEAR(Aux::ImageDistanceForFocus(50, 2), 51.31670194948623, 1e-12);
    EXPECT_EQ(Aux::ImageDistanceForFocus(50, 0), 50.0);
    EXPECT_EQ(Aux::ImageDistanceForFocus(50, DBL_MAX), 50.0);
    EXPECT_EQ(Aux::ThinLensImageDistance(50, 50.0005), -1.0);
    EXPECT_DOUBLE_EQ(Aux::ThinLensImageDistance(50, 1000), 1.0 / 19.0);
}

TEST(ZuCameraModelAuxiliary, RelativeFocalFromLensDividesTheWidthBySqueeze)
{
    ZuSimpleBrownModelLensDistortion model = MakeBrown({1920, 1080}, 0.0);
    model.SetSensorSize(Vector2d(0.036, 0.024));
    model.SetLensValue(ZuLensAxisZoom, 50.0);
    model.SetLensValue(ZuLensAxisFocus, 2.0);
    const double image = Aux::ImageDistanceForFocus(50, 2);
    Vector2d focal = Aux::ComputeRelativeFocalFromLens(model);
    // The relative focal is the image distance over the sensor size in millimetres, 36 wide and 24
    // high. The squeeze divides the width term only.
    EXPECT_DOUBLE_EQ(focal.x(), image / 36.0);
    EXPECT_DOUBLE_EQ(focal.y(), image / 24.0);
    model.SetSqueezeType(2); // 1.5, not applied to the sensor
    focal = Aux::ComputeRelativeFocalFromLens(model);
    EXPECT_DOUBLE_EQ(focal.x(), image / 1.5 / 36.0);
    EXPECT_DOUBLE_EQ(focal.y(), image / 24.0);
}

TEST(ZuCameraModelAuxiliary, ProjectionMatrixIsColumnMajorOverTheWindow)
{
    ZuSimpleBrownModelLensDistortion model = MakeBrown({1920, 1080}, 0.0);
    model.SetDistortionMapWindow(Vector2d(-0.6, -0.4), Vector2d(0.5, 0.3));
    // The window spans 1.1 across and 0.7 down, giving 2 / 1.1 and 2 / -0.7. The negative entry
    // turns image y downwards into clip y upwards. Near 0.1 and far 100 give (far + near) / (far -
    // near) = 100.1 / 99.9. Entry (3, 2) = 1 makes w equal to the depth z.
    const Aux::ProjectionMatrix m = Aux::GetProjectionMatrix(model, 0.1, 100.0);
    const Eigen::Map<const Eigen::Matrix4d> matrix(m.data()); // Eigen's default is column-major
    EXPECT_DOUBLE_EQ(matrix(0, 0), 2.0 / 1.1);
    EXPECT_DOUBLE_EQ(matrix(1, 1), 2.0 / -0.7);
    EXPECT_DOUBLE_EQ(matrix(0, 2), -0.1 / -1.1);
    EXPECT_DOUBLE_EQ(matrix(1, 2), -0.1 / 0.7);
    EXPECT_DOUBLE_EQ(matrix(2, 2), 100.1 / 99.9);
    EXPECT_EQ(matrix(3, 2), 1.0);
    EXPECT_DOUBLE_EQ(matrix(2, 3), 0.2 * 100.0 / -99.9);
    EXPECT_EQ(matrix(3, 3), 0.0);
    // The window's corners land on the clip-space corners (image y downwards).
    const Eigen::Vector4d corner = matrix * Eigen::Vector4d(-0.6 * 5, -0.4 * 5, 5, 1);
    EXPECT_NEAR(corner.x() / corner.w(), -1.0, 1e-12);
    EXPECT_NEAR(corner.y() / corner.w(), 1.0, 1e-12);
}

// The count of values that x = lo, lo + step, ... <= hi takes with accumulated steps.
int AccumulatedCount(double lo, double hi, double step)
{
    int count = 0;
    for (double x = lo; x <= hi; x += step)
    {
        ++count;
    }
    return count;
}

TEST(ZuCameraModelAuxiliary, DistortionGridUsesTheHorizontalStepForBothAxes)
{
    const ZuSimpleBrownModelLensDistortion model = MakeBrown({1920, 1080}, -0.1);
    const auto square = Aux::SampleDistortionGrid(model, -1, 1, -1, 1);
    // The step is (hi - lo) / 100 of the horizontal range, and both axes use it. The tall grid
    // therefore steps 0.002 vertically as well, giving about 101 by 1001 records.
    const int perAxis = AccumulatedCount(-1, 1, 0.02);
    EXPECT_GE(perAxis, 100);
    EXPECT_LE(perAxis, 101);
    EXPECT_EQ(square.size(), static_cast<std::size_t>(perAxis * perAxis));
    const auto tall = Aux::SampleDistortionGrid(model, -0.1, 0.1, -1, 1);
    EXPECT_EQ(tall.size(),
              static_cast<std::size_t>(AccumulatedCount(-0.1, 0.1, 0.002) * AccumulatedCount(-1, 1, 0.002)));
    // Records hold the distorted pixel, then the pinhole pixel of the same ray.
    bool outside = false;
    const Vector2d distorted = model.NormalizedToDistortedPixel(Vector2d(-1, -1), outside);
    EXPECT_EQ(square.front()[0], distorted.x());
    EXPECT_EQ(square.front()[1], distorted.y());
    EXPECT_EQ(square.front()[2], -model.GetFocalPx().x() + model.GetCentrePx().x());
    // Each record holds [distorted x, distorted y, pinhole x, pinhole y]. Record 1 differs from
    // record 0 in y, so y varies fastest.
    EXPECT_EQ(square[1][3], model.GetFocalPx().y() * (-1 + 0.02) + model.GetCentrePx().y());
}

TEST(ZuCameraModelAuxiliary, DistortionGridOfAnEmptyBoxIsEmpty)
{
    const ZuSimpleBrownModelLensDistortion model = MakeBrown({1920, 1080}, -0.1);
    // An empty or reversed horizontal range gives no records, for example lo = hi = 0.5, or lo = 1
    // with hi = -1.
    EXPECT_TRUE(Aux::SampleDistortionGrid(model, 0.5, 0.5, -1, 1).empty());
    EXPECT_TRUE(Aux::SampleDistortionGrid(model, 1, -1, -1, 1).empty());
}

TEST(ZuCameraModelAuxiliary, DistortionGridOverImageStartsAtTheUndistortedCorner)
{
    const ZuSimpleBrownModelLensDistortion model = MakeBrown({640, 480}, 0.0);
    const auto records = Aux::SampleDistortionGridOverImage(model);
    ASSERT_FALSE(records.empty());
    // Identity lens: the first record is the pixel corner (-0.5, -0.5) both ways.
    EXPECT_NEAR(records.front()[0], -0.5, 1e-9);
    EXPECT_NEAR(records.front()[1], -0.5, 1e-9);
    EXPECT_NEAR(records.front()[2], -0.5, 1e-9);
    // The bounds are the normalized positions of the outer pixel corners, (-0.5, -0.5) and (639.5,
    // 479.5), and the step is a hundredth of their horizontal span.
    const Vector2d lo = model.DistortedPixelToNormalized(Vector2d(-0.5, -0.5));
    const Vector2d hi = model.DistortedPixelToNormalized(Vector2d(639.5, 479.5));
    const double step = (hi.x() - lo.x()) / 100.0;
    EXPECT_EQ(records.size(), static_cast<std::size_t>(AccumulatedCount(lo.x(), hi.x(), step) *
                                                       AccumulatedCount(lo.y(), hi.y(), step)));
}

TEST(ZuCameraModelAuxiliary, FullResolutionMapsPairDistortedAndUndistortedPixels)
{
    const ZuSimpleBrownModelLensDistortion model = MakeBrown({64, 48}, -0.2);
    cv::Mat distortMap;
    cv::Mat undistortMap;
    Aux::ComputeFullResolutionMaps(model, distortMap, undistortMap);
    ASSERT_EQ(distortMap.type(), CV_32FC2);
    ASSERT_EQ(undistortMap.type(), CV_32FC2);
    EXPECT_EQ(distortMap.size(), cv::Size(64, 48));
    // The maps are indexed (row, column), so the pixel (x, y) is read at (y, x). The undistort map
    // holds the pinhole pixel of the ray seen at distorted pixel (x, y). The distort map holds the
    // distorted pixel of the ray through pinhole pixel (x, y). Both are compared exactly after the
    // cast to float.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 47}, std::pair{10, 30}})
    {
        const Vector2d n = model.DistortedPixelToNormalized(Vector2d(x, y));
        const Vector2d undistorted = model.GetFocalPx().cwiseProduct(n) + model.GetCentrePx();
        EXPECT_EQ(undistortMap.at<cv::Vec2f>(y, x)[0], static_cast<float>(undistorted.x()));
        EXPECT_EQ(undistortMap.at<cv::Vec2f>(y, x)[1], static_cast<float>(undistorted.y()));
        bool outside = false;
        const Vector2d distorted =
            model.NormalizedToDistortedPixel(model.PixelToNormalized(Vector2d(x, y)), outside);
        EXPECT_EQ(distortMap.at<cv::Vec2f>(y, x)[0], static_cast<float>(distorted.x()));
        EXPECT_EQ(distortMap.at<cv::Vec2f>(y, x)[1], static_cast<float>(distorted.y()));
    }
    // Barrel distortion pulls the corner pixel towards the centre.
    EXPECT_GT(distortMap.at<cv::Vec2f>(0, 0)[0], 0.0f);
}

TEST(ZuCameraModelAuxiliary, DumpMapsWritesAReadableFileStorage)
{
    const TemporaryFolder folder;
    const ZuSimpleBrownModelLensDistortion model = MakeBrown({32, 24}, -0.1);
    const std::string path = (folder.Path() / "maps.yml").string();
    Aux::DumpMaps(model, path);

    cv::FileStorage storage(path, cv::FileStorage::READ);
    ASSERT_TRUE(storage.isOpened());
    const cv::FileNode focal = storage["FocalInPixels"];
    ASSERT_TRUE(focal.isSeq());
    ASSERT_EQ(focal.size(), 2u);
    EXPECT_DOUBLE_EQ(static_cast<double>(focal[0]), model.GetFocalPx().x());
    EXPECT_DOUBLE_EQ(static_cast<double>(focal[1]), model.GetFocalPx().y());
    const cv::FileNode centre = storage["CenterInPixels"];
    ASSERT_EQ(centre.size(), 2u);
    EXPECT_DOUBLE_EQ(static_cast<double>(centre[1]), model.GetCentrePx().y());
    cv::Mat undistortRead;
    cv::Mat distortRead;
    storage["UnDistortMap_full_resolution"] >> undistortRead;
    storage["DistortMap_full_resolution"] >> distortRead;
    cv::Mat distortMap;
    cv::Mat undistortMap;
    Aux::ComputeFullResolutionMaps(model, distortMap, undistortMap);
    ASSERT_EQ(undistortRead.type(), CV_32FC2);
    // The maps read back from the file must equal freshly computed maps bit for bit, so the
    // infinity-norm difference is exactly 0.
    EXPECT_EQ(cv::norm(undistortRead, undistortMap, cv::NORM_INF), 0.0);
    EXPECT_EQ(cv::norm(distortRead, distortMap, cv::NORM_INF), 0.0);
}

TEST(ZuCameraModelAuxiliary, DumpMapsToAnUnopenableFileThrows)
{
    const TemporaryFolder folder;
    const ZuSimpleBrownModelLensDistortion model = MakeBrown({8, 6}, -0.1);
    // The path runs through a folder that does not exist, so the dump throws cv::Exception rather
    // than returning.
    EXPECT_THROW(Aux::DumpMaps(model, (folder.Path() / "missing" / "maps.yml").string()), cv::Exception);
}

TEST(ZuCameraModelAuxiliary, IdentifiersAndFlags)
{
    ZuSimpleBrownModelLensDistortion model(2, 70000, {64, 48});
    // Worked combination: (2, 70000) gives 2 * 65536 + (70000 - 65536) = 135536. Identifier A
    // fills the upper 16 bits and the low 16 bits of B fill the lower, matching 0x80010000 +
    // 0x8000 below.
    EXPECT_EQ(Aux::GetCombinedIdentifier(model), 135536u);
    EXPECT_FALSE(Aux::HasFlaggedIdentifiers(model));
    Aux::GetIdentifierA(model) = 0x8001;
    // A at 0x8001 alone is not flagged. Setting B to 0x18000 flags the model, and the user flag
    // then reads true until it is cleared.
    EXPECT_FALSE(Aux::HasFlaggedIdentifiers(model));
    Aux::GetIdentifierB(model) = 0x18000;
    EXPECT_TRUE(Aux::HasFlaggedIdentifiers(model));
    EXPECT_EQ(Aux::GetCombinedIdentifier(model), 0x80010000u + 0x8000u);
    EXPECT_TRUE(Aux::GetUserFlag(model));
    Aux::SetUserFlag(model, false);
    EXPECT_FALSE(Aux::GetUserFlag(model));
    EXPECT_FALSE(Aux::IsIrisFixed(model));
    model.SetAxisFixed(ZuLensAxisIris, 1);
    EXPECT_TRUE(Aux::IsIrisFixed(model));
}

TEST(ZuCameraModelAuxiliary, AxisIntegersOfFixedAxesAreReset)
{
    ZuSimpleBrownModelLensDistortion model(0, 0, {64, 48});
    // Axis integers start at -1. Once the focus axis is fixed, integer A reads -1 even after a set
    // to 9, while integer B keeps 7.
    EXPECT_EQ(Aux::GetAxisIntegerA(model, ZuLensAxisFocus), -1);
    Aux::SetAxisIntegerA(model, ZuLensAxisFocus, 5);
    Aux::SetAxisIntegerB(model, ZuLensAxisFocus, 7);
    EXPECT_EQ(Aux::GetAxisIntegerA(model, ZuLensAxisFocus), 5);
    EXPECT_EQ(Aux::GetAxisIntegerB(model, ZuLensAxisFocus), 7);
    EXPECT_EQ(Aux::GetAxisIntegerA(model, ZuLensAxisZoom), -1);
    model.SetAxisFixed(ZuLensAxisFocus, 1);
    Aux::SetAxisIntegerA(model, ZuLensAxisFocus, 9);
    EXPECT_EQ(Aux::GetAxisIntegerA(model, ZuLensAxisFocus), -1);
    EXPECT_EQ(Aux::GetAxisIntegerB(model, ZuLensAxisFocus), 7);
}

std::vector<double> Ramp(std::size_t count)
{
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        // For example, index 10 gives 1.0 and index 255 gives 25.5, as the table reads below
        // check.
        values[i] = 0.1 * static_cast<double>(i);
    }
    return values;
}

TEST(ZuCameraModelAuxiliary, TablesHoldOneSinglePrecisionRowPerSlot)
{
    ZuSimpleBrownModelLensDistortion model(0, 0, {64, 48});
    Aux::SetTableA(model, 2, Ramp(256));
    EXPECT_TRUE(Aux::HasTableA(model, 2));
    EXPECT_FALSE(Aux::HasTableA(model, 1));
    cv::Mat table = Aux::GetTableA(model, 2);
    // A table is held as a single 1 x 256 CV_32F row. The getter shares its data with the slot, so
    // a write through one copy shows in the next read.
    ASSERT_EQ(table.type(), CV_32F);
    EXPECT_EQ(table.size(), cv::Size(256, 1));
    EXPECT_EQ(table.at<float>(0, 255), static_cast<float>(25.5));
    // Shallow: the slot shares its data with what the getter returns.
    table.at<float>(0, 0) = 7.0f;
    EXPECT_EQ(Aux::GetTableA(model, 2).at<float>(0, 0), 7.0f);
    EXPECT_TRUE(Aux::GetTableB(model, 2).empty());
    Aux::SetTableB(model, 4, Ramp(256));
    EXPECT_EQ(Aux::GetTableB(model, 4).at<float>(0, 10), 1.0f);
}

TEST(ZuCameraModelAuxiliary, SlotStoresIgnoreInvalidIndexesAndLengths)
{
    ZuSimpleBrownModelLensDistortion model(0, 0, {64, 48});
    // Only exactly 256 values are accepted, so 255 and 257 are rejected. Slots 2 and 4 are
    // accepted above; 5 and -1 are not, for tables or matrices.
    Aux::SetTableA(model, 0, Ramp(255));
    Aux::SetTableA(model, 1, Ramp(257));
    Aux::SetTableA(model, 5, Ramp(256));
    Aux::SetTableA(model, -1, Ramp(256));
    for (int index = -1; index <= 5; ++index)
    {
        EXPECT_FALSE(Aux::HasTableA(model, index)) << index;
        EXPECT_TRUE(Aux::GetTableA(model, index).empty()) << index;
    }
    Aux::SetMatrixSlot(model, cv::Mat::eye(3, 3, CV_64F), 5);
    EXPECT_TRUE(Aux::GetMatrixSlot(model, 5).empty());
    EXPECT_TRUE(Aux::GetTableB(model, 99).empty());
}

TEST(ZuCameraModelAuxiliary, MatrixSlotsKeepAPrivateCopy)
{
    ZuSimpleBrownModelLensDistortion model(0, 0, {64, 48});
    cv::Mat source = cv::Mat::eye(3, 3, CV_64F);
    Aux::SetMatrixSlot(model, source, 0);
    source.at<double>(0, 0) = 5.0;
    // Unlike tables, a matrix slot holds its own copy, so later changes to the source do not reach
    // it. Value lists read back as given, empty inner lists included.
    EXPECT_EQ(Aux::GetMatrixSlot(model, 0).at<double>(0, 0), 1.0);
    Aux::SetValueLists(model, {{1.0, 2.0}, {}, {3.0}});
    EXPECT_EQ(Aux::GetValueLists(model), (std::vector<std::vector<double>>{{1.0, 2.0}, {}, {3.0}}));
}

TEST(ZuCameraModelAuxiliary, SlotStoresAcceptSeveralThreads)
{
    ZuSimpleBrownModelLensDistortion model(0, 0, {64, 48});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        // Four threads write to their own table and matrix slots while all overwrite the same
        // value lists. Each checks that its own table is present and that the lists are never read
        // back empty.
        threads.emplace_back(
            [&model, t]()
            {
                for (int i = 0; i < 200; ++i)
                {
                    Aux::SetTableA(model, t, Ramp(256));
                    Aux::SetMatrixSlot(model, cv::Mat::eye(2, 2, CV_32F) * i, t);
                    Aux::SetValueLists(model, {{static_cast<double>(i)}});
                    EXPECT_TRUE(Aux::HasTableA(model, t));
                    EXPECT_FALSE(Aux::GetValueLists(model).empty());
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    // The threads are joined first, so this reads the final state after slot 3's last write.
    EXPECT_TRUE(Aux::HasTableA(model, 3));
}

} // namespace
