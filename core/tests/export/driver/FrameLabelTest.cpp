// The label of one sample, as every view numbers it: samples of the sample's own frequency (fields of an
// interlaced take), a day more in the part after midnight of a range that runs past it.
#include "export/FrameLabelFit.h"
#include "export/FrameLabels.h"
#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/ErrorCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace zu::dlvo::exporter
{
namespace
{

struct LabelCase
{
    const char* name;
    time::Timecode sample;
    double frequency;
    time::Timecode rangeStart;
    time::Timecode rangeEnd;
    bool byTimecode;
    uint64_t startLabel;
    uint64_t label;
};

time::Timecode Tc(int hours, int minutes, int seconds, int frames, int field = 0, bool dropFrame = false,
                  bool interlaced = false)
{
    return time::Timecode(static_cast<uint16_t>(hours), static_cast<uint16_t>(minutes),
                          static_cast<uint32_t>(seconds), static_cast<uint8_t>(frames),
                          static_cast<uint8_t>(field), dropFrame, interlaced);
}

class FrameLabelTable : public ::testing::TestWithParam<LabelCase>
{
};

TEST_P(FrameLabelTable, NumbersTheSampleOnTheTimeAxis)
{
    const LabelCase& c = GetParam();
    UserHeader header;
    header.timecode = c.sample;
    header.frequency = time::FrameRate(c.frequency);
    EXPECT_EQ(
        ComputeFrameLabel(header, c.byTimecode, c.startLabel, time::TimecodeRange(c.rangeStart, c.rangeEnd)),
        c.label);
}

constexpr uint64_t kAllOnes = std::numeric_limits<uint64_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLabelTable,
    ::testing::Values(
        LabelCase{"Progressive", Tc(10, 0, 0, 5), 25.0, Tc(10, 0, 0, 0), Tc(10, 0, 2, 0), false, 1, 6},
        LabelCase{"ProgressiveByTimecode", Tc(10, 0, 0, 5), 25.0, Tc(10, 0, 0, 0), Tc(10, 0, 2, 0), true, 1,
                  900005},
        // The range's own timecodes carry no flags: its start is read as a timecode of the sample's kind.
        LabelCase{"InterlacedFieldB", Tc(10, 0, 0, 24, 1, false, true), 50.0, Tc(10, 0, 0, 0),
                  Tc(10, 0, 2, 0), false, 1, 50},
        LabelCase{"InterlacedFieldBByTimecode", Tc(10, 0, 0, 24, 1, false, true), 50.0, Tc(10, 0, 0, 0),
                  Tc(10, 0, 2, 0), true, 1, 1800049},
        LabelCase{"AfterMidnight", Tc(0, 0, 0, 1), 25.0, Tc(23, 59, 59, 24), Tc(0, 0, 0, 1), false, 1, 3},
        LabelCase{"AfterMidnightByTimecode", Tc(0, 0, 0, 1), 25.0, Tc(23, 59, 59, 24), Tc(0, 0, 0, 1), true,
                  1, 2160001},
        LabelCase{"BeforeMidnightByTimecode", Tc(23, 59, 59, 24), 25.0, Tc(23, 59, 59, 24), Tc(0, 0, 0, 1),
                  true, 1, 2159999},
        // A range of a start alone runs to 00:00:00:00; a sample before its start is no sample of the
        // next day.
        LabelCase{"BeforeAStartAloneByTimecode", Tc(9, 59, 59, 24), 25.0, Tc(10, 0, 0, 0), Tc(0, 0, 0, 0),
                  true, 1, 899999},
        LabelCase{"AtTheEndOfAStartAloneByTimecode", Tc(0, 0, 0, 0), 25.0, Tc(10, 0, 0, 0), Tc(0, 0, 0, 0),
                  true, 1, 2160000},
        LabelCase{"DropFrameAcrossAMinute", Tc(0, 1, 0, 2, 0, true), 29.97, Tc(0, 0, 59, 28, 0, true),
                  Tc(0, 2, 0, 0, 0, true), false, 1, 3},
        LabelCase{"AllOnesStartLabelWraps", Tc(10, 0, 0, 1), 25.0, Tc(10, 0, 0, 0), Tc(10, 0, 2, 0), false,
                  kAllOnes, 0}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

// A sample before the range's start (a range of a start alone) runs below the start label: from 1 it is
// labelled 0, from 0 it would wrap round to 2^64 - 1 and key last, so that start number is refused.
TEST(FrameLabelFit, ALabelBelowZeroRefusesTheStartNumber)
{
    zu::testing::CameraTrackBuilder track;
    track.Add(zu::testing::ReferenceCamera(0), Tc(9, 59, 59, 24), 25.0)
        .Add(zu::testing::ReferenceCamera(1), Tc(10, 0, 0, 0), 25.0);
    const time::TimecodeRange range(Tc(10, 0, 0, 0), Tc(0, 0, 0, 0));
    const LabelledOutputs outputs{true, true, true, true};
    using Records = std::vector<zu::testing::CapturedError>;
    const Records refusal{
        {9, "Export",
         "\"KeyframeCustomLabelingStartNumber\" 0 is refused: frame label -1 is below 0; no "
         "camera output is written"}};
    for (const int64_t start : {1, 0})
    {
        const zu::testing::ErrorCapture errors;
        const FrameLabelling labelling{false, start};
        const bool fits =
            FrameLabelsFitOutputs(LabelTrack(track.Handles(), range, labelling), labelling, outputs);
        EXPECT_EQ(fits, start == 1);
        EXPECT_EQ(errors.Records(), start == 1 ? Records{} : refusal);
    }
}

} // namespace
} // namespace zu::dlvo::exporter
