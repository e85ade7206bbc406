/*
 * Checks how the overscan view sizes its distortion and undistortion maps from width, pixel
 * aspect, frustum aspect and overscan, and that an overscan below one is raised to one.
 */
#include "export/outputs/exr/DistortionMapEXRViewWithOverscan.h"

#include <gtest/gtest.h>

#include <optional>

namespace zu::dlvo::exporter::exr::testing
{
namespace
{

using View = DistortionMapEXRViewWithOverscan;
using MapSize = View::MapSize;

// Worked row: 1920 wide at 16:9 gives a 1920 x 1080 distortion map, and overscan 1.2 gives 1920 x
// 1.2 = 2304 by 1080 x 1.2 = 1296. A pixel aspect of 2.0 doubles the height to 2160.
TEST(MapSizes, FollowTheTableLiterally)
{
    struct Case
    {
        int32_t width;
        double pixelAspect;
        std::optional<double> aspect;
        double overscan;
        MapSize distortion;
        MapSize undistortion;
    };
    const Case cases[] = {
        {1920, 1.0, 16.0 / 9.0, 1.2, {1920, 1080}, {2304, 1296}},
        // No frustum aspect: 1.0, square maps.
        {1920, 1.0, std::nullopt, 1.2, {1920, 1920}, {2304, 2304}},
        {1920, 1.0, 16.0 / 9.0, 1.0, {1920, 1080}, {1920, 1080}},
        {1920, 2.0, 16.0 / 9.0, 1.0, {1920, 2160}, {1920, 2160}},
        // W S = 1501.5 is truncated for the width, the height rounds half away from zero.
        {1001, 1.0, 1.0, 1.5, {1001, 1001}, {1501, 1502}},
        {3, 1.0, 2.0, 1.0, {3, 2}, {3, 2}},
        // An aspect that gives no finite height gives a size no map takes.
        {1920, 1.0, 0.0, 1.2, {1920, -1}, {2304, -1}},
    };
    for (const Case& c : cases)
    {
        // The settings are passed as width, pixel aspect and overscan; the frustum aspect is
        // separate and may be absent.
        const auto sizes = View::ComputeMapSizes({c.width, c.pixelAspect, c.overscan}, c.aspect);
        EXPECT_EQ(sizes.distortion, c.distortion) << c.width << " " << c.overscan;
        EXPECT_EQ(sizes.undistortion, c.undistortion) << c.width << " " << c.overscan;
    }
}

// Overscans of 0.5, 0.0 and -2.0 all come back as 1.0, and 1.0 stays 1.0; 1.25 shows that values
// above one are kept as given.
TEST(MapSizes, OverscanBelowOneIsRaisedToOne)
{
    for (const double overscan : {0.5, 0.0, -2.0, 1.0})
    {
        const View view(1920, 1.0, OutputConfig("/out/<track>/#", 1, "take", {}), true, true, {}, false, 1,
                        overscan);
        EXPECT_EQ(view.GetMapSettings().overscan, 1.0) << overscan;
    }
    const View view(1920, 1.0, OutputConfig("/out/<track>/#", 1, "take", {}), true, true, {}, false, 1, 1.25);
    EXPECT_EQ(view.GetMapSettings().overscan, 1.25);
}

} // namespace
} // namespace zu::dlvo::exporter::exr::testing
