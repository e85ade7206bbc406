// The generator writes the model's map straight into the image and tests it for finiteness in
// blocks; the straightforward form kept here computes the map into a vector, tests every value
// with std::isfinite and copies it. Both must give the same image, or both no image.
#include "optics/DistortionMapGenerator.h"

#include "TestCameras.h"
#include "io/packets/ZuDataStreamImage.h"
#include "optics/ZuCameraModelWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace
{

using zu::optics::DistortionMapGenerator;
using zu::optics::testing::MakeTestCamera;

// The map as the straightforward routine makes it, or nothing when a value is not finite.
std::optional<std::vector<float>> StraightMap(const ZuCameraModelWrapper& wrapper, int width, int height,
                                              bool distortion)
{
    std::vector<float> values;
    if (distortion)
    {
        wrapper.GetDistortionMap(values, width, height);
    }
    else
    {
        wrapper.GetUndistortionMap(values, width, height);
    }
    if (!std::all_of(values.begin(), values.end(), [](float value) { return std::isfinite(value); }))
    {
        return std::nullopt;
    }
    return values;
}

struct LensCase
{
    int type;
    std::vector<double> coefficients;
};

TEST(DistortionMapGeneratorFastPath, ImagesEqualTheStraightForm)
{
    // Mild and strong lenses of the recordable families; the strong Fov and spherical lenses run past
    // where their laws hold, so some of their maps are not finite.
    const std::vector<LensCase> lenses{
        {0, {0.5}},
        {0, {2.9}},
        {2, {0.05, -0.01}},
        {2, {3.0, 2.0}},
        {4, {0.02, 0.0, 1.0}},
        {5, {-0.08, 0.01}},
        {6, {-0.15, 0.02}},
        {6, {40.0, 9.0}},
        {6, {1e300, -1e300}},
        {10, {0.02, 1.0, 0.01}},
        {11, {0.03, -0.01}},
        {12, {-0.04, 0.005}},
    };
    const std::vector<std::pair<int, int>> sizes{{64, 36}, {33, 17}, {2, 2}};
    int images = 0;
    int refused = 0;
    for (const LensCase& lens : lenses)
    {
        zu::utility::geometry::Camera camera = MakeTestCamera(lens.type);
        std::copy(lens.coefficients.begin(), lens.coefficients.end(),
                  camera.modelParams.parameters.begin() + 4);
        const auto wrapper = ZuCameraModelWrapper::CreateFromCamera(camera);
        if (!wrapper)
        {
            continue;
        }
        for (const auto& [width, height] : sizes)
        {
            for (const bool distortion : {true, false})
            {
                SCOPED_TRACE(testing::Message()
                             << "type " << lens.type << ", first coefficient " << lens.coefficients.front()
                             << ", " << width << " x " << height
                             << (distortion ? ", distortion" : ", undistortion"));
                const auto expected = StraightMap(*wrapper, width, height, distortion);
                const auto w = static_cast<uint32_t>(width);
                const auto h = static_cast<uint32_t>(height);
                const auto map = distortion
                                     ? DistortionMapGenerator::CreateDistortionMap(*wrapper, w, h, 7)
                                     : DistortionMapGenerator::CreateUndistortionMap(*wrapper, w, h, 7);
                ASSERT_EQ(map != nullptr, expected.has_value());
                if (!expected)
                {
                    ++refused;
                    continue;
                }
                ++images;
                ASSERT_EQ(map->GetImageSizeInBytes(), expected->size() * sizeof(float));
                EXPECT_EQ(std::memcmp(map->GetImagePtr(), expected->data(), map->GetImageSizeInBytes()), 0);
                EXPECT_EQ(map->GetWidth(), w);
                EXPECT_EQ(map->GetHeight(), h);
                EXPECT_EQ(map->GetTimeCode(), 7U);
            }
        }
    }
    // Both outcomes were compared.
    EXPECT_GT(images, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
