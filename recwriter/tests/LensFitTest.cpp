// The writer's lens data are lenses the models can invert: for every lens-model type the camera-model
// factory builds, the reciprocal fit converges (it logs nothing) and undistorting a distorted pixel gives
// the pixel back, wherever the zoom is.
#include "CameraRig.h"

#include "ZuCameraModel.h"
#include "optics/ZuCameraModelWrapper.h"
#include "zu/testing/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zu::recwriter
{
namespace
{
using namespace ::testing;

// The types the factory builds a model for; the others are refused before any fit.
constexpr int32_t kModelTypes[] = {0, 2, 4, 5, 6, 10, 11, 12};
// Seconds of the rig's take, at which its zoom lens is in three different states.
constexpr double kLensTimes[] = {0.0, 2.0, 4.0};

// The largest distance in pixels between a pixel of the image and the pixel its undistorted ray
// distorts to, over a grid of the image: what a distortion map and an undistortion map disagree by.
double LargestRoundTripPixels(const ZuCameraModel& model)
{
    double largest = 0.0;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i)
    {
        for (int j = 0; j <= kSteps; ++j)
        {
            const Eigen::Vector2d pixel(CameraRig::kImageWidth * j / double{kSteps},
                                        CameraRig::kImageHeight * i / double{kSteps});
            bool outside = false;
            const Eigen::Vector2d back =
                model.NormalizedToDistortedPixel(model.DistortedPixelToNormalized(pixel), outside);
            largest = std::max(largest, (back - pixel).norm());
        }
    }
    return largest;
}

TEST(LensFit, EveryModelTypeOfTheWriterInvertsItsLens)
{
    for (const int32_t type : kModelTypes)
    {
        const CameraRig rig(1, type);
        for (const double seconds : kLensTimes)
        {
            SCOPED_TRACE("type " + std::to_string(type) + " at " + std::to_string(seconds) + " s");
            const zu::testing::LogCapture log;
            const auto wrapper = ZuCameraModelWrapper::CreateFromCamera(rig.CameraAt(seconds));
            ASSERT_NE(wrapper, nullptr);
            EXPECT_THAT(log.Lines(), IsEmpty());
            EXPECT_LT(LargestRoundTripPixels(*wrapper->GetModel()), 1.0);
        }
    }
}

} // namespace
} // namespace zu::recwriter
