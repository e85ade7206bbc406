// Every map pixel of every lens-model type, computed by the model's inlined map loops, against the
// straightforward form kept here: one virtual conversion per pixel, then the window.
#include "ZuAnamorphicLensDistortionDegree4.h"
#include "ZuAnamorphicLensDistortionDegree6.h"
#include "ZuDistortPixelAnamorphicDegree2.h"
#include "ZuDistortPixelAnamorphicDegree4.h"
#include "ZuDistortPixelAnamorphicDegree6.h"
#include "ZuDistortPixelSphericalDegree2.h"
#include "ZuDistortPixelSphericalDegree6.h"
#include "ZuFovCamera.h"
#include "ZuOpencvLensDistortion.h"
#include "ZuSimpleAnamorphicLensDistortion.h"
#include "ZuSimpleBrownModelLensDistortion.h"
#include "ZuSimpleSphericalLensModel.h"
#include "ZuSphericalLensModel.h"
#include "ZuVectorMath.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Eigen::Vector2d;
using Eigen::Vector2i;

const Vector2i kResolution(1920, 1080);

std::vector<float> StraightDistortionMap(const ZuCameraModel& model, unsigned width, unsigned height)
{
    std::vector<float> map(2 * static_cast<std::size_t>(width) * height);
    const double du = 1.0 / (static_cast<double>(width) - 1.0);
    const double dv = 1.0 / (static_cast<double>(height) - 1.0);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
    {
        const Vector2d relative(static_cast<double>(i % width) * du, static_cast<double>(i / width) * dv);
        const Vector2d w = model.ApplyDistortionMapWindow(model.RelativeToUndistortedNormalized(relative));
        map[2 * i] = static_cast<float>(w.x());
        map[2 * i + 1] = static_cast<float>(w.y());
    }
    return map;
}

std::vector<float> StraightUndistortionMap(const ZuCameraModel& model, unsigned width, unsigned height)
{
    std::vector<float> map(2 * static_cast<std::size_t>(width) * height);
    const double du = 1.0 / (static_cast<double>(width) - 1.0);
    const double dv = 1.0 / (static_cast<double>(height) - 1.0);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
    {
        const Vector2d window(static_cast<double>(i % width) * du, static_cast<double>(i / width) * dv);
        bool outside = false;
        const Vector2d r =
            model.UndistortedNormalizedToRelative(model.RemoveDistortionMapWindow(window), outside);
        map[2 * i] = static_cast<float>(r.x());
        map[2 * i + 1] = static_cast<float>(r.y());
    }
    return map;
}

// Index of the first value whose bits differ (NaNs included), or -1.
long FirstDifference(const std::vector<float>& expected, const std::vector<float>& actual)
{
    if (expected.size() != actual.size())
    {
        return 0;
    }
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        if (std::bit_cast<std::uint32_t>(expected[i]) != std::bit_cast<std::uint32_t>(actual[i]))
        {
            return static_cast<long>(i);
        }
    }
    return -1;
}

template <class Model>
std::shared_ptr<ZuCameraModel> New()
{
    return std::make_shared<Model>(0, 0, kResolution);
}

struct ModelCase
{
    std::string name;
    std::function<std::shared_ptr<ZuCameraModel>()> make;
};

// A 36 x 24 mm sensor and a mild lens: every coefficient moved a little from its default, the
// reciprocal fitted where the law has no closed inverse.
std::shared_ptr<ZuCameraModel> Configure(std::shared_ptr<ZuCameraModel> model, double strength)
{
    model->SetSensorSize(Vector2d(0.036, 0.024));
    model->SetImageAreaSize(Vector2d(0.036, 0.024));
    model->SetReferenceSensorSize(Vector2d(0.036, 0.024));
    std::vector<double> parameters = model->GetDistortParameters();
    parameters[0] = 0.9;
    parameters[1] = 1.6;
    parameters[2] = 0.49;
    parameters[3] = 0.515;
    for (std::size_t k = 4; k < parameters.size(); ++k)
    {
        parameters[k] += strength * (k % 2 == 0 ? -1.5 : 1.0) / static_cast<double>(k - 3);
    }
    model->SetDistortParameters(parameters);
    model->ComputeReciprocal();
    model->Refresh();
    return model;
}

const std::vector<ModelCase>& ModelCases()
{
    static const std::vector<ModelCase> cases{
        {"Fov", New<ZuFovCamera>},
        {"Opencv", New<ZuOpencvLensDistortion>},
        {"Spherical", New<ZuSphericalLensModel>},
        {"AnamorphicDegree6", New<ZuAnamorphicLensDistortionDegree6>},
        {"SimpleAnamorphic", New<ZuSimpleAnamorphicLensDistortion>},
        {"SimpleSpherical", New<ZuSimpleSphericalLensModel>},
        {"SimpleBrown", New<ZuSimpleBrownModelLensDistortion>},
        {"AnamorphicDegree4", New<ZuAnamorphicLensDistortionDegree4>},
        {"PixelAnamorphicDegree4", New<ZuDistortPixelAnamorphicDegree4>},
        {"PixelAnamorphicDegree6", New<ZuDistortPixelAnamorphicDegree6>},
        {"PixelAnamorphicDegree2", New<ZuDistortPixelAnamorphicDegree2>},
        {"PixelSphericalDegree6", New<ZuDistortPixelSphericalDegree6>},
        {"PixelSphericalDegree2", New<ZuDistortPixelSphericalDegree2>},
    };
    return cases;
}

struct Window
{
    Vector2d min;
    Vector2d max;
};

class ZuMapFastPath : public ::testing::TestWithParam<ModelCase>
{
};

// The derived window, a tight one inside the image and a wide one whose border runs past where
// the laws are meant to hold; odd and even sizes; a strong and a mild lens; one and several workers.
TEST_P(ZuMapFastPath, EveryPixelEqualsTheStraightForm)
{
    const std::vector<Window> windows{{Vector2d(-0.3, -0.2), Vector2d(0.25, 0.3)},
                                      {Vector2d(-3.0, -2.5), Vector2d(2.0, 3.5)}};
    const std::vector<Vector2i> sizes{Vector2i(64, 36), Vector2i(97, 55), Vector2i(2, 2)};
    for (const double strength : {0.004, 0.04})
    {
        const std::shared_ptr<ZuCameraModel> model = Configure(GetParam().make(), strength);
        for (int window = -1; window < static_cast<int>(windows.size()); ++window)
        {
            if (window >= 0)
            {
                model->SetDistortionMapWindow(windows[window].min, windows[window].max);
            }
            for (const Vector2i& size : sizes)
            {
                for (const int threads : {1, 4})
                {
                    SCOPED_TRACE(testing::Message()
                                 << "strength " << strength << ", window " << window << ", " << size.x()
                                 << " x " << size.y() << ", threads " << threads);
                    const int previous = cv::getNumThreads();
                    cv::setNumThreads(threads);
                    std::vector<float> map;
                    model->GetDistortionMap(map, size);
                    cv::setNumThreads(previous);
                    const auto w = static_cast<unsigned>(size.x());
                    const auto h = static_cast<unsigned>(size.y());
                    EXPECT_EQ(FirstDifference(StraightDistortionMap(*model, w, h), map), -1);
                    model->GetUndistortionMap(map, size);
                    EXPECT_EQ(FirstDifference(StraightUndistortionMap(*model, w, h), map), -1);
                }
            }
        }
    }
}

TEST_P(ZuMapFastPath, CoarseMapsEqualTheStraightForm)
{
    const std::shared_ptr<ZuCameraModel> model = Configure(GetParam().make(), 0.02);
    const int n = ZuCameraModel::GetCoarseMapSize();
    const std::vector<float> distortion(model->GetCoarseDistortionMapData(),
                                        model->GetCoarseDistortionMapData() + 2 * n * n);
    const std::vector<float> undistortion(model->GetCoarseUndistortionMapData(),
                                          model->GetCoarseUndistortionMapData() + 2 * n * n);
    EXPECT_EQ(FirstDifference(StraightDistortionMap(*model, n, n), distortion), -1);
    EXPECT_EQ(FirstDifference(StraightUndistortionMap(*model, n, n), undistortion), -1);
}

// A field-of-view lens: focal lengths and centre relative to the image, and omega.
struct FovCase
{
    std::string name;
    double focalX;
    double focalY;
    double centreX;
    double centreY;
    double omega;
};

// From weak to past the tangent's pole within the image; a negative omega; unequal focal lengths off
// centre; a centre on a pixel, so that a pixel of the distortion map is within the small radius where
// the law leaves a point alone.
const std::vector<FovCase>& FovCases()
{
    static const std::vector<FovCase> cases{
        {"weak", 0.9, 1.6, 0.49, 0.515, 0.01},
        {"moderate", 0.9, 1.6, 0.49, 0.515, 0.5},
        {"strong", 0.9, 1.6, 0.49, 0.515, 1.3},
        {"past the pole", 0.45, 0.8, 0.5, 0.5, 2.6},
        {"negative", 0.9, 1.6, 0.49, 0.515, -0.7},
        {"unequal focal lengths off centre", 0.6, 1.9, 0.37, 0.62, 0.9},
        {"centre on a pixel", 0.9, 1.6, 960.0 / 1919.0, 540.0 / 1079.0, 0.8},
    };
    return cases;
}

// The field-of-view maps take their tangents from the vector math functions, which are not promised to
// round as std::tan and std::atan do: whole 1920 x 1080 maps of every case in the derived window, a
// tight one and a wide one whose border runs past where the law holds, through
// the four-lane functions where the processor has AVX2 and the two-lane ones every processor has. The
// functions as they are differ from the scalar ones too rarely to show a map loop that trusts them, so
// the maps are also made with every tangent moved by 2^-44 of itself: far more than the functions' own
// error, which still changes a few floats of every map unless the loop redoes them with the scalar law.
TEST(ZuFovMapFastPath, FullSizeMapsEqualTheStraightForm)
{
    const std::vector<Window> windows{{Vector2d(-0.3, -0.2), Vector2d(0.25, 0.3)},
                                      {Vector2d(-3.0, -2.5), Vector2d(2.0, 3.5)}};
    for (const FovCase& fov : FovCases())
    {
        const std::shared_ptr<ZuCameraModel> model = Configure(New<ZuFovCamera>(), 0.0);
        model->SetDistortParameters({fov.focalX, fov.focalY, fov.centreX, fov.centreY, fov.omega, 0.0});
        model->Refresh();
        for (int window = -1; window < static_cast<int>(windows.size()); ++window)
        {
            if (window >= 0)
            {
                model->SetDistortionMapWindow(windows[window].min, windows[window].max);
            }
            const std::vector<float> distortion = StraightDistortionMap(*model, 1920, 1080);
            const std::vector<float> undistortion = StraightUndistortionMap(*model, 1920, 1080);
            for (const bool twoLanes : {false, true})
            {
                for (const double error : {0.0, 0x1p-44})
                {
                    SCOPED_TRACE(testing::Message() << fov.name << ", window " << window << ", two lanes "
                                                    << twoLanes << ", added error " << error);
                    std::optional<ZuScopedTwoLaneVectorMath> lanes;
                    if (twoLanes)
                    {
                        lanes.emplace();
                    }
                    const ZuScopedVectorMathError added(error);
                    std::vector<float> map;
                    model->GetDistortionMap(map, kResolution);
                    EXPECT_EQ(FirstDifference(distortion, map), -1);
                    model->GetUndistortionMap(map, kResolution);
                    EXPECT_EQ(FirstDifference(undistortion, map), -1);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLensModel, ZuMapFastPath, ::testing::ValuesIn(ModelCases()),
                         [](const testing::TestParamInfo<ModelCase>& info) { return info.param.name; });

} // namespace
