// The writer's recordings hold what real ones hold: drop-frame and interlaced timecodes, takes across
// midnight, samples over the whole available range, a point-cloud track at its own rate and lens data in
// the layout of every lens-model type; unusable options are refused naming the option. Every recording
// is read back through the core's readers.
#include "RecordingReadBack.h"
#include "RecordingWriter.h"

#include "zu/testing/ChildProcess.h"
#include "zu/testing/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace zu::recwriter
{
namespace
{
using namespace ::testing;
using recwriter::testing::CameraOf;
using recwriter::testing::ReadTakeFile;
using recwriter::testing::ReadTrack;

// Gives a timecode as "HH:MM:SS" then ';' for drop-frame or ':' otherwise, then the frames and,
// after a dot, the field. For example, "10:00:59;28.0" is frame 28, field 0, of a drop-frame
// timecode.
std::string Label(const time::Timecode& timecode)
{
    char text[32] = {};
    std::snprintf(text, sizeof text, "%02u:%02u:%02u%c%02u.%u", timecode.GetHours(), timecode.GetMinutes(),
                  timecode.GetSeconds(), timecode.IsDropFrame() ? ';' : ':', timecode.GetFrames(),
                  timecode.GetField());
    return text;
}

// Write points options_.root at the test's own temporary folder before calling adjust, then writes
// the recording. CameraLabels reads the Camera track under options_.root, so it is only meaningful
// after Write.
class RecordingCoverage : public Test
{
protected:
    WrittenRecording Write(const std::function<void(RecordingOptions&)>& adjust)
    {
        options_.root = folder_.Path();
        adjust(options_);
        return WriteRecording(options_);
    }

    std::vector<std::string> CameraLabels() const
    {
        std::vector<std::string> labels;
        for (const auto& sample : ReadTrack(TrackFilePath(options_, "Camera")))
        {
            labels.push_back(Label(sample.userHeader.timecode));
        }
        return labels;
    }

    zu::testing::TemporaryFolder folder_;
    RecordingOptions options_;
};

// The case gives no hours, so they keep the options' default. Every label in the cases below
// expects hour 10.
struct TimecodeCase
{
    const char* name;
    double rate;
    uint16_t minutes;
    uint16_t seconds;
    uint8_t frames;
    std::vector<std::string> labels;
};

class TimecodeLabels : public RecordingCoverage, public WithParamInterface<TimecodeCase>
{
};

// Drop-frame counting skips the labels 00 and 01 (00 to 03 at 59.94) at each minute but every tenth.
TEST_P(TimecodeLabels, FollowTheRateCounting)
{
    const TimecodeCase& param = GetParam();
    const WrittenRecording recording = Write(
        [&](RecordingOptions& options)
        {
            options.frameRate = param.rate;
            // There is one camera sample per frame here, so the Camera track must hold exactly the
            // labels listed, no more.
            options.framesPerTake = param.labels.size();
            options.startMinutes = param.minutes;
            options.startSeconds = param.seconds;
            options.startFrames = param.frames;
        });
    EXPECT_EQ(param.labels, CameraLabels());
    const dlvo::take::Take take = ReadTakeFile(recording.takes[0].takeFile);
    // The take's recorded timecode range must start on the first label and end on the last, not
    // one frame past it.
    EXPECT_EQ(param.labels.front(), Label(*take.GetMasterTimecodeRangeRecorded()->GetStart()));
    EXPECT_EQ(param.labels.back(), Label(*take.GetMasterTimecodeRangeRecorded()->GetEnd()));
}

// Drop2997: 00:59;28 and 59;29, then 01:00;02, because 00 and 01 are skipped. Drop5994: 59;59,
// then 01:00;04, because 00 to 03 are skipped. Minute 10 is a tenth minute, so 10:00;00 keeps its
// label. At 25 fps frame 24 simply rolls over into the next second.
INSTANTIATE_TEST_SUITE_P(
    Rates, TimecodeLabels,
    Values(TimecodeCase{"Drop2997", 29.97, 0, 59, 28, {"10:00:59;28.0", "10:00:59;29.0", "10:01:00;02.0"}},
           TimecodeCase{"Drop5994", 59.94, 0, 59, 59, {"10:00:59;59.0", "10:01:00;04.0", "10:01:00;05.0"}},
           TimecodeCase{"TenthMinuteKeepsItsLabels", 29.97, 9, 59, 29, {"10:09:59;29.0", "10:10:00;00.0"}},
           TimecodeCase{"NonDrop25", 25.0, 0, 59, 24, {"10:00:59:24.0", "10:01:00:00.0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// At the default 25 fps, two interlaced frames make four samples, one per field, labelled .0 and
// .1. Samples carry the field rate of 50 and arrive 20 ms apart. The take keeps the frame rate of
// 25, has frame mode 1, and its recorded range ends on the last field, .1.
TEST_F(RecordingCoverage, InterlacedTakesHaveOneSamplePerField)
{
    const WrittenRecording recording = Write(
        [](RecordingOptions& options)
        {
            options.interlaced = true;
            options.framesPerTake = 2;
        });
    EXPECT_THAT(CameraLabels(),
                ElementsAre("10:00:00:00.0", "10:00:00:00.1", "10:00:00:01.0", "10:00:00:01.1"));
    const auto samples = ReadTrack(TrackFilePath(options_, "Camera"));
    EXPECT_TRUE(samples[1].userHeader.timecode.IsInterlaced());
    EXPECT_EQ(50.0, samples[1].userHeader.frequency.GetValue());
    EXPECT_EQ(samples[0].userHeader.arrivalTime + 20, samples[1].userHeader.arrivalTime);
    const dlvo::take::Take take = ReadTakeFile(recording.takes[0].takeFile);
    EXPECT_EQ(1, take.GetFrameMode());
    EXPECT_EQ(25.0, take.GetFrameRate());
    EXPECT_EQ("10:00:00:01.1", Label(*take.GetMasterTimecodeRangeRecorded()->GetEnd()));
}

// The count runs 23, 24, then wraps to 00:00:00:00. Arrivals cross midnight as well: the last of
// four frames arrives 3 × 40 = 120 ms after the first. The available range ends one second (25
// frames) after the recorded end 00:00:00:01, which is 00:00:01:01.
TEST_F(RecordingCoverage, TakesCrossMidnightInTimecodeAndTime)
{
    const WrittenRecording recording = Write(
        [](RecordingOptions& options)
        {
            options.startHours = 23;
            options.startMinutes = 59;
            options.startSeconds = 59;
            options.startFrames = 23;
            options.framesPerTake = 4;
            options.firstArrival = 1709683199960; // 2024-03-05T23:59:59.960Z
        });
    EXPECT_THAT(CameraLabels(),
                ElementsAre("23:59:59:23.0", "23:59:59:24.0", "00:00:00:00.0", "00:00:00:01.0"));
    const dlvo::take::Take take = ReadTakeFile(recording.takes[0].takeFile);
    EXPECT_EQ(1709683199960, take.GetMasterTimePointRangeRecorded()->GetStart()->GetMillisecondsSinceEpoch());
    EXPECT_EQ(1709683200080, take.GetMasterTimePointRangeRecorded()->GetEnd()->GetMillisecondsSinceEpoch());
    EXPECT_EQ("00:00:01:01.0", Label(*take.GetMasterTimecodeRangeAvailable()->GetEnd()));
}

TEST_F(RecordingCoverage, SamplesCanFillTheWholeAvailableRange)
{
    const WrittenRecording recording = Write(
        [](RecordingOptions& options)
        {
            options.samplesOverAvailableRange = true;
            options.framesPerTake = 10;
        });
    const dlvo::take::Take take = ReadTakeFile(recording.takes[0].takeFile);
    const auto samples = ReadTrack(TrackFilePath(options_, "Camera"));
    // One second at the default 25 fps on each side gives 25 + 10 + 25 = 60 samples.
    ASSERT_EQ(25U + 10U + 25U, samples.size());
    EXPECT_EQ(samples.size(), recording.takes[0].cameraSamples);
    const auto& available = *take.GetMasterTimePointRangeAvailable();
    EXPECT_EQ(available.GetStart()->GetMillisecondsSinceEpoch(), samples.front().userHeader.arrivalTime);
    EXPECT_EQ(available.GetEnd()->GetMillisecondsSinceEpoch(), samples.back().userHeader.arrivalTime);
    EXPECT_EQ(Label(*take.GetMasterTimecodeRangeAvailable()->GetStart()),
              Label(samples.front().userHeader.timecode));
    EXPECT_EQ(Label(*take.GetMasterTimecodeRangeAvailable()->GetEnd()),
              Label(samples.back().userHeader.timecode));
    // Index 25 is the first recorded sample, right after the second of samples before the recorded
    // range.
    EXPECT_EQ(Label(*take.GetMasterTimecodeRangeRecorded()->GetStart()),
              Label(samples[25].userHeader.timecode));
    EXPECT_EQ(take.GetMasterTimePointRangeRecorded()->GetStart()->GetMillisecondsSinceEpoch(),
              samples[25].userHeader.arrivalTime);
}

// At 4 Hz clouds come 250 ms apart. 26 frames at 25 fps cover 0 to 1000 ms, so clouds fall at 0,
// 250, 500, 750 and 1000 ms: five of them. The second cloud, at 250 ms, is 6.25 frame periods in
// and carries frame 06 in its label.
TEST_F(RecordingCoverage, PointCloudsCarryTheirOwnRate)
{
    const WrittenRecording recording = Write(
        [](RecordingOptions& options)
        {
            options.pointCloud = true;
            options.pointCloudRate = 4.0;
            options.pointsPerCloud = 3;
            options.framesPerTake = 26;
        });
    const auto clouds = ReadTrack(TrackFilePath(options_, "PointCloud"));
    ASSERT_EQ(5U, clouds.size());
    EXPECT_EQ(5U, recording.takes[0].pointClouds);
    const int64_t start = clouds[0].userHeader.arrivalTime;
    for (std::size_t i = 0; i < clouds.size(); ++i)
    {
        EXPECT_EQ(4.0, clouds[i].userHeader.frequency.GetValue());
        EXPECT_EQ(start + static_cast<int64_t>(i) * 250, clouds[i].userHeader.arrivalTime);
    }
    EXPECT_EQ("10:00:00:06.0", Label(clouds[1].userHeader.timecode));
}

// Every lens-model type gets lens data of its own layout, so each can be told from every other.
TEST_F(RecordingCoverage, LensDataDifferByDistortionType)
{
    // Each type gets its own folder and a one-frame recording. Types 0 to 12 go into the set,
    // while -1 and 13 are only checked for zeros. That leaves 13 distinct entries when every type
    // differs.
    std::set<std::vector<double>> seen;
    for (int32_t type = -1; type <= 13; ++type)
    {
        zu::testing::TemporaryFolder folder;
        RecordingOptions options;
        options.root = folder.Path();
        options.framesPerTake = 1;
        options.distortionType = type;
        WriteRecording(options);
        const auto camera = CameraOf(ReadTrack(TrackFilePath(options, "Camera")).at(0));
        EXPECT_EQ(type, camera.modelParams.distortionType);
        EXPECT_GT(camera.modelParams.parameters[0], 0.0);
        const std::vector<double> parameters(camera.modelParams.parameters.begin(),
                                             camera.modelParams.parameters.end());
        // -1 and 13 have no model: only the focal lengths and the image centre.
        if (type == -1 || type == 13)
        {
            EXPECT_TRUE(
                std::all_of(parameters.begin() + 4, parameters.end(), [](double v) { return v == 0.0; }));
            continue;
        }
        // insert returns false for a vector already in the set, so two types with equal lens data
        // fail here.
        EXPECT_TRUE(seen.insert(parameters).second) << "type " << type << " repeats another type's lens data";
    }
    EXPECT_EQ(13U, seen.size());
}

// option is the name that the tool's error message must start with, right after "ZuRecWriter: ".
struct RefusalCase
{
    const char* name;
    std::vector<std::string> arguments;
    const char* option;
};

class ToolRefusals : public WithParamInterface<RefusalCase>, public Test
{
};

TEST_P(ToolRefusals, NameTheOptionAndEndWithOne)
{
    zu::testing::TemporaryFolder folder;
    // --root comes first with a valid folder, so only the case's own arguments can cause the
    // refusal.
    std::vector<std::string> arguments{"--root", folder.Path().string()};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    // Runs the built tool, the executable named by ZU_REC_WRITER, as a child process in the
    // temporary folder.
    const zu::testing::ProcessResult run =
        zu::testing::RunProcess({ZU_REC_WRITER, arguments, folder.Path(), {}});
    EXPECT_EQ(1, run.exitCode);
    EXPECT_THAT(run.err, StartsWith(std::string("ZuRecWriter: ") + GetParam().option + ": "));
    // The message must come from the tool's own checks, not be the bare text of a library
    // conversion error.
    EXPECT_THAT(run.err, Not(HasSubstr("stoi")));
    // A refused run writes nothing to standard output, so no summary is printed.
    EXPECT_EQ("", run.out);
}

// "5x" is rejected because parsing stops before the end of the text, "" because it is empty, and
// "--seed" because no value follows it. "25:00" fills only two of the four timecode fields. The
// out-of-range types and "0" frames are valid numbers, so they are refused by the option check
// that runs after parsing.
INSTANTIATE_TEST_SUITE_P(
    Options, ToolRefusals,
    Values(RefusalCase{"TypeAbove13", {"--distortion-type", "14"}, "--distortion-type"},
           RefusalCase{"TypeBelowMinusOne", {"--distortion-type", "-2"}, "--distortion-type"},
           RefusalCase{"TypeNotANumber", {"--distortion-type", "twelve"}, "--distortion-type"},
           RefusalCase{"FramesNotANumber", {"--frames", "abc"}, "--frames"},
           RefusalCase{"FramesWithTrailingText", {"--frames", "5x"}, "--frames"},
           RefusalCase{"ZeroFrames", {"--frames", "0"}, "--frames"},
           RefusalCase{"RateNotANumber", {"--fps", "fast"}, "--fps"},
           RefusalCase{"TakesNotANumber", {"--takes", ""}, "--takes"},
           RefusalCase{"MissingValue", {"--seed"}, "--seed"},
           RefusalCase{"StartTimecode", {"--start-timecode", "25:00"}, "--start-timecode"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zu::recwriter
