// The JSON track and the lens maps of a camera track share one cache of reciprocal fits: every distinct
// lens state is fitted once between them, every output reads as with a fit of its own per frame, and the
// warning of a state's fit is logged once for the track.
#include "DriverFixture.h"
#include "export/ExportCameraTrack.h"
#include "export/outputs/exr/ExportLensMapsExr.h"
#include "export/outputs/json/ExportCameraJson.h"
#include "optics/ReciprocalFitCache.h"
#include "zu/testing/Files.h"
#include "zu/testing/RecordingHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zu::dlvo::exporter
{
namespace
{

using optics::ReciprocalFitCache;

class FitSharingTest : public ::testing::Test, protected testing::DriverFixture
{
protected:
    // Frames of the lens states A A B C B A (a pixel-table lens whose first coefficient moves).
    std::vector<io::SampleHandle> MovingLens()
    {
        const double states[] = {0.03, 0.03, 0.04, 0.05, 0.04, 0.03};
        for (uint64_t i = 0; i < std::size(states); ++i)
        {
            utility::geometry::Camera camera = optics::testing::MakeTestCamera(12, {states[i], -0.01});
            camera.MakeSymmetric();
            builder_.Add(camera, zu::testing::TimecodeAtFrame(testing::kStartFrame + i, 25.0), 25.0,
                         testing::kFirstArrival + 40 * static_cast<int64_t>(i));
        }
        return builder_.Handles();
    }

    // The JSON track and both lens maps of the samples below the folder, fitted through the cache.
    static void Export(const std::vector<io::SampleHandle>& samples, const std::filesystem::path& folder,
                       const std::shared_ptr<ReciprocalFitCache>& fits)
    {
        const auto preferences = testing::CameraOutputs(
            MakeBoolPreference("ExportCameraJSON", true),
            MakeBoolPreference("ExportLensDistortionMapsEXR", true),
            MakeBoolPreference("ExportLensUndistortionMapsEXR", true), MakeInt64Preference("ImageWidth", 48));
        const time::TimecodeRange range(zu::testing::TimecodeAtFrame(testing::kStartFrame, 25.0),
                                        zu::testing::TimecodeAtFrame(testing::kStartFrame + 5, 25.0));
        const OutputConfig output((folder / "<track>/file_#").string(), 1, "take", {}, folder.string());
        json::ExportCameraJson(samples, (folder / "Camera" / "take").string(), range, FrameLabelling{},
                               preferences.get(), fits);
        exr::ExportLensMapsExr(samples, output, range, FrameLabelling{}, preferences.get(), fits);
    }

    zu::testing::CameraTrackBuilder builder_;
};

TEST_F(FitSharingTest, EachLensStateIsFittedOnceAndReadsAsAFreshFit)
{
    const auto samples = MovingLens();
    // A cache without room keeps nothing: every model is fitted for itself.
    const zu::testing::TemporaryFolder fresh("zu-fit-fresh");
    const auto unshared = std::make_shared<ReciprocalFitCache>(0);
    Export(samples, fresh.Path(), unshared);
    const zu::testing::TemporaryFolder shared("zu-fit-shared");
    const auto fits = std::make_shared<ReciprocalFitCache>();
    const zu::testing::ErrorCapture errors;
    Export(samples, shared.Path(), fits);

    EXPECT_TRUE(errors.Records().empty());
    EXPECT_EQ(fits->FitCount(), 3u);
    // The JSON track fits each run of one state (5), the maps every frame (6).
    EXPECT_EQ(unshared->FitCount(), 11u);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fresh.Path()))
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), fresh.Path()).string());
    // The JSON track and six frames of two maps.
    ASSERT_EQ(files.size(), 13u);
    for (const std::string& file : files)
        EXPECT_EQ(zu::testing::ReadWholeFile(shared.Path() / file),
                  zu::testing::ReadWholeFile(fresh.Path() / file))
            << file;
}

// Every line logged while it lives, by any thread: the lens maps' workers log through the default handler.
class DefaultLogCapture
{
public:
    DefaultLogCapture() : previous_(log::GetDefaultMessageHandler())
    {
        log::SetDefaultMessageHandler(lines_);
    }
    ~DefaultLogCapture() { log::SetDefaultMessageHandler(previous_); }
    DefaultLogCapture(const DefaultLogCapture&) = delete;
    DefaultLogCapture& operator=(const DefaultLogCapture&) = delete;

    std::vector<std::string> Lines() const { return lines_->Lines(); }

private:
    std::shared_ptr<log::MessageHandler> previous_;
    std::shared_ptr<zu::testing::RecordingHandler> lines_ = std::make_shared<zu::testing::RecordingHandler>();
};

struct WarningCase
{
    const char* name;
    // Per frame, how far the image area lies past the sensor's edge (metres); 0 for a sound lens.
    std::vector<double> areaOffsets;
    long warnings;
};

void PrintTo(const WarningCase& c, std::ostream* out)
{
    *out << c.name;
}

class DegenerateAreaWarning : public FitSharingTest, public ::testing::WithParamInterface<WarningCase>
{
};

// The JSON track and both lens maps of a whole camera track: each degenerate lens state warns once,
// however many frames hold it and however often it comes back.
TEST_P(DegenerateAreaWarning, IsLoggedOncePerLensStateOfTheTrack)
{
    const WarningCase& c = GetParam();
    for (uint64_t i = 0; i < c.areaOffsets.size(); ++i)
    {
        utility::geometry::Camera camera = optics::testing::MakeTestCamera(12, {0.03, -0.01});
        camera.modelParams.sizePairs[4] = {c.areaOffsets[i], 0.0};
        camera.MakeSymmetric();
        builder_.Add(camera, zu::testing::TimecodeAtFrame(testing::kStartFrame + i, 25.0), 25.0,
                     testing::kFirstArrival + 40 * static_cast<int64_t>(i));
    }
    const auto preferences = testing::CameraOutputs(
        MakeBoolPreference("ExportCameraJSON", true), MakeBoolPreference("ExportLensDistortionMapsEXR", true),
        MakeBoolPreference("ExportLensUndistortionMapsEXR", true), MakeInt64Preference("ImageWidth", 48));
    const time::TimecodeRange range(
        zu::testing::TimecodeAtFrame(testing::kStartFrame, 25.0),
        zu::testing::TimecodeAtFrame(testing::kStartFrame + c.areaOffsets.size() - 1, 25.0));
    const zu::testing::TemporaryFolder folder("zu-fit-warning");
    const OutputConfig output((folder.Path() / "<track>/file_#").string(), 1, "take", {},
                              folder.Path().string());
    const zu::testing::ErrorCapture errors;
    std::vector<std::string> lines;
    {
        const DefaultLogCapture log;
        ExportCameraTrack(builder_.Handles(), "Camera", output, range, preferences.get());
        lines = log.Lines();
    }

    EXPECT_TRUE(errors.Records().empty());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line)
                            {
                                return line.starts_with("WARNING : ComputeReciprocal : The image area of the "
                                                        "lens model (type 12)") &&
                                       line.ends_with("they are fitted over the whole sensor");
                            }),
              c.warnings);
    // Every frame's two maps were written all the same.
    std::size_t maps = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        maps += entry.path().extension() == ".exr" ? 1 : 0;
    EXPECT_EQ(maps, 2 * c.areaOffsets.size());
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, DegenerateAreaWarning,
    ::testing::Values(WarningCase{"OneStateHeldStill", std::vector<double>(40, 0.05), 1},
                      WarningCase{"ThreeStatesComingBack",
                                  {0.05, 0.05, 0.0, 0.06, 0.06, 0.05, 0.07, 0.07, 0.0, 0.06, 0.05, 0.07},
                                  3},
                      WarningCase{"SoundLens", std::vector<double>(8, 0.0), 0}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zu::dlvo::exporter
