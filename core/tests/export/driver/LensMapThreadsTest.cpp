// The lens-map export reads the samples on TBB's workers. Over a recording file they share one stream, so
// this is the case ThreadSanitizer must see: every map written, every record reported, no race.
#include "DriverFixture.h"
#include "export/outputs/exr/ExportLensMapsExr.h"
#include "io/StreamCache.h"
#include "zu/testing/ErrorCapture.h"

#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <gtest/gtest.h>

namespace zu::dlvo::exporter
{
namespace
{

using testing::CameraOutputs;
using zu::testing::CapturedError;

constexpr uint64_t kGoodSamples = 24;

class LensMapThreadsTest : public ::testing::Test, protected testing::DriverFixture
{
protected:
    // Good samples with one undecodable payload in the middle, written to a track file and read back
    // through the shared file stream.
    std::vector<io::SampleHandle> FileBackedSamples()
    {
        zu::testing::CameraTrackBuilder builder;
        AddCameras(builder, 0, kGoodSamples / 2);
        builder.AddPayload({'n', 'o', 't', ' ', 'a', ' ', 'c', 'a', 'm', 'e', 'r', 'a'},
                           zu::testing::TimecodeAtFrame(testing::kStartFrame + kGoodSamples / 2, 25.0), 25.0,
                           testing::kFirstArrival + 40 * static_cast<int64_t>(kGoodSamples / 2));
        AddCameras(builder, kGoodSamples / 2 + 1, kGoodSamples / 2);
        WriteTrack("Camera", builder);
        const auto source =
            io::GetInputStream((recordings / "Demo/1234/ZuviCamera_1/2/Camera.herd").string());
        std::vector<io::SampleHandle> samples;
        for (auto it = source->begin(); it != source->end(); ++it)
            samples.push_back(it.MakeHandle());
        return samples;
    }
};

TEST_F(LensMapThreadsTest, WorkersShareTheRecordingStreamAndTheCallersReporter)
{
    const auto samples = FileBackedSamples();
    ASSERT_EQ(samples.size(), kGoodSamples + 1);
    const auto preferences = CameraOutputs(MakeBoolPreference("ExportLensDistortionMapsEXR", true),
                                           MakeBoolPreference("ExportLensUndistortionMapsEXR", true),
                                           MakeInt64Preference("ImageWidth", 48));
    const time::TimecodeRange range(zu::testing::TimecodeAtFrame(testing::kStartFrame, 25.0),
                                    zu::testing::TimecodeAtFrame(testing::kStartFrame + kGoodSamples, 25.0));
    const zu::testing::ErrorCapture errors;

    exr::ExportLensMapsExr(samples, MakeOutput(), range, FrameLabelling{}, preferences.get());

    // The undecodable sample (label 13) gives one record from its worker; the others are all written.
    ASSERT_EQ(errors.Records().size(), 1u) << ::testing::PrintToString(errors.Records());
    EXPECT_EQ(errors.Records().front().category, "EXR");
    EXPECT_EQ(errors.Records().front().message, "failed to deserialize camera sample 13");
    const auto files = OutputFiles();
    ASSERT_EQ(files.size(), 2 * kGoodSamples);
    for (const std::string& file : files)
    {
        Imf::InputFile map((outputs / file).c_str());
        // 48 wide; the undistortion map with the default overscan of 1.2.
        EXPECT_EQ(map.header().dataWindow().max.x, file.starts_with("LensDistortion/") ? 47 : 56) << file;
    }
}

} // namespace
} // namespace zu::dlvo::exporter
