// The start number of the running frame labels through ZuDelvoCli: every camera output keys each sample
// once, in recording order, at its label (USD time codes, Alembic and FBX times at label / rate seconds,
// JSON frame numbers, EXR file numbers), or the export refuses the number with one record and writes no
// file. The limits are those of the outputs' own time axes: FBX ticks (46186158000 per second) end at
// 2^63 - 1, so at 25 fps the last label is 4992497988; Alembic times (label / 25 in doubles) of two labels
// first meet at 7036874417766401 and 7036874417766402; USD time codes are exact up to 2^53.
#include "EndToEndFixture.h"
#include "ExternalReaders.h"
#include "OutputReaders.h"

#include <gmock/gmock.h>

#include <cinttypes>
#include <cstdio>

namespace zu::dlvo::endtoend
{
namespace
{
using namespace ::testing;

struct StartNumberCase
{
    const char* name;
    int64_t start;
    // Both FBX files on; without them the stages and the JSON track bound the labels.
    bool fbx;
    // Why the number is refused, as the record says; empty when it is taken.
    std::string refusal;
};

void PrintTo(const StartNumberCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartNumberExportTest : public EndToEndTest, public WithParamInterface<StartNumberCase>
{
protected:
    uint64_t Label(int i) const { return static_cast<uint64_t>(GetParam().start) + static_cast<uint64_t>(i); }

    // One key per sample, strictly increasing, each at its label's time: within the tolerance (FBX keys
    // are whole ticks), or as the double label / rate when the tolerance is 0.
    void ExpectSecondsOfLabels(const std::vector<double>& seconds, double tolerance,
                               const std::string& output) const
    {
        ASSERT_EQ(seconds.size(), static_cast<size_t>(kFrames)) << output;
        for (int i = 0; i < kFrames; ++i)
        {
            const double expected = static_cast<double>(Label(i)) / kRate;
            if (tolerance == 0)
            {
                EXPECT_DOUBLE_EQ(seconds[i], expected) << output << " key " << i;
            }
            else
            {
                EXPECT_NEAR(seconds[i], expected, tolerance) << output << " key " << i;
            }
            if (i > 0)
            {
                EXPECT_LT(seconds[i - 1], seconds[i]) << output << " key " << i;
            }
        }
    }
};

TEST_P(StartNumberExportTest, EverySampleKeepsItsKeyOrTheNumberIsRefused)
{
    const StartNumberCase& c = GetParam();
    const auto recording = Record();
    const std::string fbx = c.fbx ? "true" : "false";
    const ExportRun run = cli_.Export(
        TakeId(recording), R"("ExportCameraUSD": true, "ExportCameraAlembic": true,
        "ExportCameraJSON": true, "ExportLensDistortionMapsEXR": true, "ExportLensUndistortionMapsEXR": false,
        "ImageWidth": 32, "ExportCameraFBX": )" +
                               fbx + R"(, "ExportCameraFBXNuke": )" + fbx +
                               R"(, "KeyframeCustomLabelingStartNumber": )" + std::to_string(c.start));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    if (!c.refusal.empty())
    {
        const std::string message = "\"KeyframeCustomLabelingStartNumber\" " + std::to_string(c.start) +
                                    " is refused: " + c.refusal + "; no camera output is written";
        EXPECT_THAT(run.errors, ElementsAre(ErrorRecord{9, "Export", message}));
        std::vector<std::filesystem::path> written;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(cli_.Outputs(), error))
            if (!entry.is_directory())
                written.push_back(entry.path());
        EXPECT_THAT(written, IsEmpty());
        return;
    }
    EXPECT_THAT(run.errors, IsEmpty());
    const auto camera = run.folder / "Camera";

    std::vector<uint64_t> frameNumbers, labels;
    for (const JsonFrame& frame : ReadJsonFrames(OneFileEndingWith(camera, ".json")))
        frameNumbers.push_back(frame.frameNumber);
    for (int i = 0; i < kFrames; ++i)
        labels.push_back(Label(i));
    EXPECT_EQ(frameNumbers, labels) << "JSON frameNumber";

    std::vector<double> timeCodes;
    for (const uint64_t label : labels)
        timeCodes.push_back(static_cast<double>(label));
    EXPECT_EQ(ReadUsdaTimes(OneFileEndingWith(camera, ".usda")).timeCodes, timeCodes) << ".usda";
    CheckUsdaAtEnd(OneFileEndingWith(camera, ".usda"));
    ExpectSecondsOfLabels(ReadAlembicCamera(OneFileEndingWith(camera, ".abc")).times, 0, ".abc");

    for (const char* suffix : {"_Generic.fbx", "_Nuke.fbx"})
    {
        if (!c.fbx)
            break;
        const auto file = OneFileEndingWith(camera, suffix);
        ExpectSecondsOfLabels(ReadFbxContent(file).keySeconds, 1e-6, suffix);
        // assimp and three.js read the keys too, and find them in ascending order.
        CheckFbxAtEnd(file, true, {kRate, kFrames, std::nullopt, {}});
    }

    const auto maps = SortedFileNames(run.folder / "LensDistortion");
    ASSERT_EQ(maps.size(), static_cast<size_t>(kFrames));
    for (int i = 0; i < kFrames; ++i)
    {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "_%04" PRIu64 ".exr", Label(i));
        EXPECT_THAT(maps[i], EndsWith(suffix));
    }
}

constexpr int64_t kTwoTo53 = int64_t{1} << 53;
const std::string kBelowZero = "frame labels are 0 or more";

// Ten samples at 25 fps: labels start .. start + 9.
INSTANTIATE_TEST_SUITE_P(
    StartNumbers, StartNumberExportTest,
    Values(
        StartNumberCase{"MinusThree", -3, true, kBelowZero},
        StartNumberCase{"MinusTwo", -2, true, kBelowZero}, StartNumberCase{"MinusOne", -1, true, kBelowZero},
        StartNumberCase{"Zero", 0, true, ""}, StartNumberCase{"One", 1, true, ""},
        StartNumberCase{"LastFbxKeyAtTheEndOfItsAxis", 4992497979, true, ""},
        StartNumberCase{"LastFbxKeyPastItsAxis", 4992497980, true,
                        "frame label 4992497989 is past the FBX time axis at 25 frames per second"},
        StartNumberCase{"TwoTo53MinusOne", kTwoTo53 - 1, true,
                        "frame label 9007199254740991 is past the FBX time axis at 25 frames per second"},
        StartNumberCase{"TwoTo53PlusOne", kTwoTo53 + 1, true,
                        "frame label 9007199254740993 has no exact USD time code"},
        StartNumberCase{"TwoTo60", int64_t{1} << 60, true,
                        "frame label 1152921504606846976 is past the FBX time axis at 25 frames per second"},
        StartNumberCase{"LastAlembicTimesApartWithoutFbx", 7036874417766392, false, ""},
        StartNumberCase{"TwoAlembicTimesMeetWithoutFbx", 7036874417766393, false,
                        "frame labels 7036874417766401 and 7036874417766402 fall on one Alembic time at 25 "
                        "frames per second"}),
    [](const TestParamInfo<StartNumberCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zu::dlvo::endtoend
