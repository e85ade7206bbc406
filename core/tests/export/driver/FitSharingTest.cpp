// The JSON track and the lens maps of a camera track share one cache of reciprocal fits: every distinct
// lens state is fitted once between them, and every output reads as with a fit of its own per frame.
#include "DriverFixture.h"
#include "export/outputs/exr/ExportLensMapsExr.h"
#include "export/outputs/json/ExportCameraJson.h"
#include "optics/ReciprocalFitCache.h"
#include "zu/testing/Files.h"

#include <gtest/gtest.h>

#include <memory>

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

} // namespace
} // namespace zu::dlvo::exporter
