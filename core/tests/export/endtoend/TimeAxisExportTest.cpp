// Takes whose time axis is not a plain count of frames within one day (interlaced takes, takes across
// midnight, drop-frame takes across minute boundaries), exported by ZuDelvoCli in both labelling modes:
// every camera output holds one key per sample, in recording order, at label / sample rate seconds.
#include "EndToEndFixture.h"
#include "OutputReaders.h"

#include <gmock/gmock.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace zu::dlvo::endtoend
{
namespace
{
using namespace ::testing;

// 2024-03-05T00:00:00Z in milliseconds since 1970.
constexpr int64_t kDayStartMs = 1709596800000;

struct TimeAxisCase
{
    const char* name;
    double frameRate;
    bool interlaced;
    uint64_t frames;
    // Timecode of the first recorded frame.
    uint16_t hours, minutes, seconds;
    uint8_t startFrame;
    // Label of the first sample when labelling by timecode: samples since 00:00:00:00 at the sample rate.
    uint64_t firstTimecodeLabel;

    uint64_t SampleCount() const { return frames * (interlaced ? 2 : 1); }
    double SampleRate() const { return frameRate * (interlaced ? 2 : 1); }
    // The arrival that matches the first timecode, so that the take's time of day and its labels agree.
    int64_t FirstArrival() const
    {
        const double second = std::ceil(frameRate);
        return kDayStartMs + (hours * 3600 + minutes * 60 + seconds) * 1000 +
               std::llround(startFrame * 1000.0 / second);
    }
};

struct TimeAxisParam
{
    TimeAxisCase take;
    bool byTimecode;
};

// Labels of samples 0 .. n-1: from the first label on, one apart.
std::vector<uint64_t> ExpectedLabels(const TimeAxisParam& param)
{
    const uint64_t first = param.byTimecode ? param.take.firstTimecodeLabel : 1;
    std::vector<uint64_t> labels;
    for (uint64_t i = 0; i < param.take.SampleCount(); ++i)
        labels.push_back(first + i);
    return labels;
}

void ExpectSecondsOfLabels(const std::vector<double>& seconds, const std::vector<uint64_t>& labels,
                           double rate, const std::string& output)
{
    ASSERT_EQ(seconds.size(), labels.size()) << output;
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_NEAR(seconds[i], static_cast<double>(labels[i]) / rate, 1e-6) << output << " key " << i;
}

// FBX has time modes for 29.97 and 59.94 at the exact NTSC rates 30000/1001 and 60000/1001: its keys lie
// at their labels in frames of that rate.
double FbxFrameRate(double rate)
{
    if (rate == 29.97 || rate == 59.94)
        return std::round(rate) * 1000.0 / 1001.0;
    return rate;
}

class TimeAxisExportTest : public TestWithParam<TimeAxisParam>
{
protected:
    void SetUp() override
    {
        const TimeAxisCase& take = GetParam().take;
        recording_ = zu::testing::WriteSampleRecording(cli_.Recordings(),
                                                       [&](recwriter::RecordingOptions& options)
                                                       {
                                                           options.framesPerTake = take.frames;
                                                           options.frameRate = take.frameRate;
                                                           options.interlaced = take.interlaced;
                                                           options.startHours = take.hours;
                                                           options.startMinutes = take.minutes;
                                                           options.startSeconds = take.seconds;
                                                           options.startFrames = take.startFrame;
                                                           options.firstArrival = take.FirstArrival();
                                                       });
        const std::string preferences =
            std::string(R"("ExportCameraJSON": true, "ExportCameraFBXNuke": true, "ImageWidth": 32, )") +
            R"("UseTimecodeForKeyFrameLabeling": )" + (GetParam().byTimecode ? "true" : "false");
        run_ = cli_.Export(recording_.written.takes.front().id, preferences);
        ASSERT_EQ(run_.exitCode, 0) << run_.err;
        ASSERT_FALSE(run_.folder.empty()) << run_.err;
    }

    std::filesystem::path Camera() const { return run_.folder / "Camera"; }

    zu::testing::TemporaryFolder root_{"zu-endtoend-time-axis"};
    CliInstallation cli_{root_.Path()};
    zu::testing::SampleRecording recording_;
    ExportRun run_;
};

TEST_P(TimeAxisExportTest, EveryOutputHasOneKeyPerSampleAtItsLabel)
{
    const TimeAxisCase& take = GetParam().take;
    const std::vector<uint64_t> labels = ExpectedLabels(GetParam());
    const double rate = take.SampleRate();
    EXPECT_THAT(run_.errors, IsEmpty());

    std::vector<uint64_t> frameNumbers;
    for (const JsonFrame& frame : ReadJsonFrames(OneFileEndingWith(Camera(), ".json")))
        frameNumbers.push_back(frame.frameNumber);
    EXPECT_EQ(frameNumbers, labels) << "JSON frameNumber";

    const UsdaTimes usda = ReadUsdaTimes(OneFileEndingWith(Camera(), ".usda"));
    EXPECT_DOUBLE_EQ(usda.framesPerSecond, rate);
    std::vector<double> usdaSeconds;
    for (const double timeCode : usda.timeCodes)
        usdaSeconds.push_back(timeCode / usda.framesPerSecond);
    ExpectSecondsOfLabels(usdaSeconds, labels, rate, ".usda");
    ExpectSecondsOfLabels(ReadAlembicCamera(OneFileEndingWith(Camera(), ".abc")).times, labels, rate, ".abc");
    for (const char* fbx : {"_Generic.fbx", "_Nuke.fbx"})
        ExpectSecondsOfLabels(ReadFbxContent(OneFileEndingWith(Camera(), fbx)).keySeconds, labels,
                              FbxFrameRate(rate), fbx);

    for (const char* folder : {"LensDistortion", "LensUndistortion"})
    {
        const std::vector<std::string> names = SortedFileNames(run_.folder / folder);
        std::vector<std::string> expected;
        for (const uint64_t label : labels)
        {
            char suffix[32];
            std::snprintf(suffix, sizeof suffix, "_%04" PRIu64 ".exr", label);
            expected.push_back(suffix);
        }
        ASSERT_EQ(names.size(), expected.size()) << folder;
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_THAT(names[i], EndsWith(expected[i])) << folder;
    }
}

// Sample rates: 50 fields per second at 25 interlaced, 59.94 at 29.97 interlaced. Drop-frame counts:
// 00:00:59;28 is frame 1798 and the next label 00:01:00;02 frame 1800 at 29.97 (1799 the one between);
// a drop-frame day at 29.97 has 2589408 frames.
const TimeAxisCase kTakes[] = {
    {"Interlaced25", 25.0, true, 2, 10, 0, 0, 24, 1800048},
    {"AcrossMidnight25", 25.0, false, 3, 23, 59, 59, 24, 2159999},
    {"DropFrameAcrossMidnight2997", 29.97, false, 3, 23, 59, 59, 28, 2589406},
    {"DropFrameAcrossMinute2997", 29.97, false, 3, 0, 0, 59, 28, 1798},
    {"DropFrameAcrossMinute5994", 59.94, false, 3, 0, 0, 59, 58, 3598},
    {"InterlacedDropFrameAcrossMidnight2997", 29.97, true, 2, 23, 59, 59, 29, 5178814},
};

std::vector<TimeAxisParam> AllParams()
{
    std::vector<TimeAxisParam> params;
    for (const TimeAxisCase& take : kTakes)
        for (const bool byTimecode : {true, false})
            params.push_back({take, byTimecode});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Takes, TimeAxisExportTest, ValuesIn(AllParams()),
                         [](const TestParamInfo<TimeAxisParam>& info) {
                             return std::string(info.param.take.name) +
                                    (info.param.byTimecode ? "ByTimecode" : "ByRunningNumber");
                         });

} // namespace
} // namespace zu::dlvo::endtoend
