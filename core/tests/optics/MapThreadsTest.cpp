/*
 * Generating and writing maps on several threads at once must give the same bytes as doing it one
 * sample at a time. Eight recorded type 12 samples first get distortion and undistortion maps
 * serially. Then one thread per sample builds its own wrapper and maps, writes both EXR files with
 * its own error recorder, and stores the map bytes in its own slots. After the joins, the parallel
 * bytes must equal the serial ones, and each undistortion file's first red value must match the ST
 * conversion of the serial map.
 */
#include "optics/DistortionMapGenerator.h"

#include "OpticsTestSupport.h"
#include "RecordedSamples.h"

#include "io/packets/ZuDataStreamImage.h"
#include "optics/ZuCameraModelWrapper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace zu::optics::testing
{
namespace
{

using Generator = DistortionMapGenerator;

constexpr uint32_t kWidth = 96;
constexpr uint32_t kHeight = 54;

// Copies all image bytes so that whole maps can be compared exactly.
std::vector<uint8_t> Pixels(const Generator::MapPointer& map)
{
    return {map->GetImagePtr(), map->GetImagePtr() + map->GetImageSizeInBytes()};
}

// The export's shape: one wrapper per sample, samples on several threads at once, each reporting to its
// own reporter, the model's distortion map itself running on OpenCV's workers. Plain threads, so the
// thread sanitizer sees every hand-over.
TEST(MapThreads, ConcurrentSamplesGiveTheSerialMapsAndFiles)
{
    TemporaryFolder folder;
    const auto cameras = RecordCameras(folder.Path() / "recordings", 12, 8);
    ASSERT_EQ(cameras.size(), 8U);

    std::vector<std::vector<uint8_t>> serial;
    for (const auto& camera : cameras)
    {
        const auto wrapper = ZuCameraModelWrapper::CreateFromCamera(camera);
        ASSERT_NE(wrapper, nullptr);
        // Slot 2 * i holds sample i's distortion map and slot 2 * i + 1 its undistortion map.
        serial.push_back(Pixels(Generator::CreateDistortionMap(*wrapper, kWidth, kHeight, 0)));
        serial.push_back(Pixels(Generator::CreateUndistortionMap(*wrapper, kWidth, kHeight, 0)));
    }

    // Sized before the threads start, so each thread only assigns its own two slots and the vector
    // never reallocates.
    std::vector<std::vector<uint8_t>> parallel(serial.size());
    std::atomic<int> failures{0};
    auto work = [&](int index)
    {
        ErrorRecorder errors;
        const auto wrapper = ZuCameraModelWrapper::CreateFromCamera(cameras[index]);
        // The timecode differs from the serial run, but only the image bytes are compared.
        const auto distortion = Generator::CreateDistortionMap(*wrapper, kWidth, kHeight, index);
        const auto undistortion = Generator::CreateUndistortionMap(*wrapper, kWidth, kHeight, index);
        const std::string name = std::to_string(index) + ".exr";
        // The && skips the undistortion file once the distortion write fails.
        const bool written =
            Generator::WriteDistortionMapEXR((folder.Path() / "LensDistortion" / name).string(), *distortion,
                                             Generator::StMap, kWidth, kHeight) &&
            Generator::WriteDistortionMapEXR((folder.Path() / "LensUndistortion" / name).string(),
                                             *undistortion, Generator::StMap, kWidth, kHeight);
        // Any reported record also counts as a failure; the atomic counter takes increments from
        // every thread.
        if (!written || !errors.Records().empty())
        {
            ++failures;
        }
        parallel[2 * index] = Pixels(distortion);
        parallel[2 * index + 1] = Pixels(undistortion);
    };
    std::vector<std::thread> threads;
    for (int index = 0; index < static_cast<int>(cameras.size()); ++index)
    {
        threads.emplace_back(work, index);
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }

    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(parallel, serial);
    for (std::size_t index = 0; index < cameras.size(); ++index)
    {
        const std::string name = std::to_string(index) + ".exr";
        const ExrImage image = ReadExr(folder.Path() / "LensUndistortion" / name);
        // Reads the serial undistortion bytes back as floats; values[0] is the x of pixel (0, 0),
        // converted as in the ST formula.
        std::vector<float> values(serial[2 * index + 1].size() / sizeof(float));
        std::memcpy(values.data(), serial[2 * index + 1].data(), serial[2 * index + 1].size());
        EXPECT_EQ(image.Red(0, 0), ((kWidth - 1.0F) * values[0] + 0.5F) / kWidth) << index;
    }
}

} // namespace
} // namespace zu::optics::testing
