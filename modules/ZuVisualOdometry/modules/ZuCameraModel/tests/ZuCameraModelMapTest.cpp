/*
 * Checks camera-model distortion and undistortion maps against their per-pixel definition.
 * SerialDistortionMap rebuilds each pixel through RelativeToUndistortedNormalized and
 * ApplyDistortionMapWindow, and GetDistortionMap must match it exactly at several OpenCV worker
 * counts and when called from concurrent threads. Identity-model tests pin where pixels land in an
 * explicit window, check that the undistortion map returns relative positions, and check that
 * non-positive sizes give empty maps. ZuThreadCount scopes the worker count so that one test's
 * setting never carries into later tests.
 */
#include "ZuFovCamera.h"
#include "ZuTestCameraModels.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <thread>
#include <vector>

namespace
{

using Eigen::Vector2d;
using Eigen::Vector2i;

// The serial definition of the distortion map, through the public conversions.
std::vector<float> SerialDistortionMap(const ZuCameraModel& model, unsigned width, unsigned height)
{
    // Two floats per pixel, x then y, row by row; casting to size_t before multiplying keeps the
    // count from overflowing unsigned arithmetic.
    std::vector<float> map(2 * static_cast<std::size_t>(width) * height);
    // Spacing puts the first column at relative 0 and the last at exactly 1; a width of 64 gives
    // du = 1/63.
    const double du = 1.0 / (static_cast<double>(width) - 1.0);
    const double dv = 1.0 / (static_cast<double>(height) - 1.0);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
    {
        // i % width is the column and i / width the row; with width 320, i = 641 is column 1 of
        // row 2.
        const Vector2d relative(static_cast<double>(i % width) * du, static_cast<double>(i / width) * dv);
        const Vector2d w = model.ApplyDistortionMapWindow(model.RelativeToUndistortedNormalized(relative));
        map[2 * i] = static_cast<float>(w.x());
        map[2 * i + 1] = static_cast<float>(w.y());
    }
    return map;
}

// Restores OpenCV's worker count.
class ZuThreadCount
{
public:
    // The previous count is read before it is changed so that the destructor can restore it, also
    // when the map call throws.
    explicit ZuThreadCount(int count) : previous_(cv::getNumThreads()) { cv::setNumThreads(count); }
    ~ZuThreadCount() { cv::setNumThreads(previous_); }

private:
    int previous_;
};

// The worker count holds only while the map is built and is restored when count leaves scope,
// before the caller compares the result.
std::vector<float> MapWithThreads(const ZuCameraModel& model, const Vector2i& size, int threads)
{
    const ZuThreadCount count(threads);
    std::vector<float> map;
    model.GetDistortionMap(map, size);
    return map;
}

TEST(ZuCameraModelMaps, IdentityMapPlacesPixelsInTheWindow)
{
    ZuTestIdentityModel model(Vector2i(640, 480));
    const Vector2d min(-0.8, -0.6);
    const Vector2d max(0.7, 0.5);
    model.SetDistortionMapWindow(min, max);
    std::vector<float> map;
    model.GetDistortionMap(map, Vector2i(64, 48));
    ASSERT_EQ(map.size(), 2u * 64 * 48);
    // The first pixel is relative (0, 0), normalized (-0.5, -1/3) for this model; through the
    // window, (-0.5 + 0.8) / 1.5 = 0.2 for x and (-1/3 + 0.6) / 1.1 ≈ 0.2424 for y.
    EXPECT_FLOAT_EQ(map[0], static_cast<float>((-0.5 / 1.0 - min.x()) / (max.x() - min.x())));
    EXPECT_FLOAT_EQ(map[1], static_cast<float>((-0.5 / 1.5 - min.y()) / (max.y() - min.y())));
    // The last pixel is relative (1, 1).
    EXPECT_FLOAT_EQ(map.back(), static_cast<float>((0.5 / 1.5 - min.y()) / (max.y() - min.y())));
}

TEST(ZuCameraModelMaps, ParallelMapEqualsSerialAtAnyThreadCount)
{
    ZuFovCamera model(0, 0, Vector2i(1920, 1080));
    model.SetDistortParameters({0.9, 1.6, 0.48, 0.52, 0.8, 0.0});
    model.Refresh();
    const Vector2i size(320, 181);
    // Height 181 does not split evenly over 8 or 3 workers, so uneven row bands must still give
    // the serial result.
    const std::vector<float> serial = SerialDistortionMap(model, 320, 181);
    EXPECT_EQ(MapWithThreads(model, size, 1), serial);
    EXPECT_EQ(MapWithThreads(model, size, 8), serial);
    EXPECT_EQ(MapWithThreads(model, size, 3), serial);
}

TEST(ZuCameraModelMaps, ConcurrentMapsOfOneModelAgree)
{
    ZuFovCamera model(0, 0, Vector2i(1280, 720));
    model.SetDistortParameters({1.0, 1.7, 0.5, 0.5, 0.6, 0.0});
    model.Refresh();
    // Only the const interface is shared, so the four threads can call only const GetDistortionMap
    // on the one model.
    const ZuFovCamera& shared = model;
    const std::vector<float> expected = SerialDistortionMap(shared, 128, 72);
    // The four output vectors are created before any thread starts, so the references the lambdas
    // hold stay valid.
    std::vector<std::vector<float>> maps(4);
    std::vector<std::thread> threads;
    for (std::vector<float>& map : maps)
    {
        threads.emplace_back([&shared, &map] { shared.GetDistortionMap(map, Vector2i(128, 72)); });
    }
    // Every thread is joined before any map is compared.
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (const std::vector<float>& map : maps)
    {
        EXPECT_EQ(map, expected);
    }
}

TEST(ZuCameraModelMaps, UndistortionMapGivesRelativePositionsOfWindowPoints)
{
    ZuTestIdentityModel model(Vector2i(640, 480));
    model.SetDistortionMapWindow(Vector2d(-1.0, -1.0), Vector2d(1.0, 0.5));
    std::vector<float> map;
    model.GetUndistortionMap(map, Vector2i(5, 4));
    // 5 x 4 pixels at two floats each gives 40 values.
    ASSERT_EQ(map.size(), 40u);
    // Window (0, 0) is normalized (-1, -1): relative (-1 * 1 + 0.5, -1 * 1.5 + 0.5).
    EXPECT_FLOAT_EQ(map[0], -0.5f);
    EXPECT_FLOAT_EQ(map[1], -1.0f);
    // Window (1, 1) is normalized (1, 0.5).
    EXPECT_FLOAT_EQ(map[38], 1.5f);
    EXPECT_FLOAT_EQ(map[39], 1.25f);
}

TEST(ZuCameraModelMaps, FovMapsInvertEachOther)
{
    ZuFovCamera model(0, 0, Vector2i(1920, 1080));
    model.SetDistortParameters({0.9, 1.6, 0.5, 0.5, 0.5, 0.0});
    model.Refresh();
    // A distortion-map pixel holds the window position of its ray; the
    // undistortion map at that window position gives the pixel back.
    const Vector2d relative(0.25, 0.75);
    const Vector2d window = model.ApplyDistortionMapWindow(model.RelativeToUndistortedNormalized(relative));
    // Starts as true so that the check below shows the call cleared the flag.
    bool outside = true;
    const Vector2d back =
        model.UndistortedNormalizedToRelative(model.RemoveDistortionMapWindow(window), outside);
    EXPECT_FALSE(outside);
    EXPECT_LE((back - relative).norm(), 1e-12);
}

TEST(ZuCameraModelMaps, EmptySizesGiveEmptyMaps)
{
    // A default-constructed model, with no explicit window set.
    const ZuTestIdentityModel model;
    // The map is pre-filled with ten values so the test shows that old contents are discarded.
    std::vector<float> map(10, 1.0f);
    model.GetDistortionMap(map, Vector2i(0, 5));
    EXPECT_TRUE(map.empty());
    map.assign(10, 1.0f);
    // A negative height is treated like a zero one.
    model.GetUndistortionMap(map, Vector2i(4, -2));
    EXPECT_TRUE(map.empty());
}

} // namespace
