// The lens maps of an export stay within their memory budget ("ZU_DELVO_LENS_MAP_MEMORY_MIB" here): a
// frame whose maps alone need more is refused with a record naming their sizes and the memory, and a
// budget for one frame at a time still writes every map.
#include "EndToEndFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace zu::dlvo::endtoend
{
namespace
{
using namespace ::testing;

constexpr const char* kMapsOnly =
    R"("ExportCameraUSD": false, "ExportCameraAlembic": false, "ExportCameraFBX": false, "ImageWidth": )";

struct BudgetCase
{
    const char* name;
    int imageWidth;
    int budgetMiB;
    // The record of every frame, after "lens maps of camera sample <label> "; empty when the maps fit.
    std::string refusal;
};

class LensMapBudget : public EndToEndTest, public WithParamInterface<BudgetCase>
{
};

TEST_P(LensMapBudget, FramesBeyondTheBudgetAreRefusedAndTheOthersWritten)
{
    const BudgetCase& c = GetParam();
    const auto recording = Record();
    cli_.SetEnvironment("ZU_DELVO_LENS_MAP_MEMORY_MIB", std::to_string(c.budgetMiB));
    const ExportRun run = cli_.Export(TakeId(recording), kMapsOnly + std::to_string(c.imageWidth));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    if (c.refusal.empty())
    {
        EXPECT_THAT(run.errors, IsEmpty());
        EXPECT_EQ(SortedFileNames(run.folder / "LensDistortion").size(), static_cast<size_t>(kFrames));
        EXPECT_EQ(SortedFileNames(run.folder / "LensUndistortion").size(), static_cast<size_t>(kFrames));
        return;
    }
    std::vector<ErrorRecord> expected;
    for (int label = 1; label <= kFrames; ++label)
        expected.push_back(
            {3, "EXR", "lens maps of camera sample " + std::to_string(label) + " " + c.refusal});
    EXPECT_THAT(run.errors, UnorderedElementsAreArray(expected));
    const auto exported = cli_.Outputs() / "Demo" / "SEQ010";
    for (const std::string& take : SortedFileNames(exported))
    {
        EXPECT_FALSE(std::filesystem::exists(exported / take / "LensDistortion"));
        EXPECT_FALSE(std::filesystem::exists(exported / take / "LensUndistortion"));
    }
}

// The recorded frustum's aspect is 1.5 and the overscan 1.2; a frame holds its larger map at 16 bytes
// a pixel.
INSTANTIATE_TEST_SUITE_P(
    Budgets, LensMapBudget,
    Values(
        BudgetCase{"WidestMapsAgainstAGibibyte", 65535, 1024,
                   "(distortion map 65535 x 43690, undistortion map 78642 x 52428) need 62913 MiB, more than "
                   "the 1024 MiB the lens-map export may use"},
        BudgetCase{"MapsOfTwiceTheBudget", 2048, 32,
                   "(distortion map 2048 x 1365, undistortion map 2457 x 1638) need 62 MiB, more than the 32 "
                   "MiB the lens-map export may use"},
        // 3.8 MiB a frame: one frame at a time.
        BudgetCase{"OneFrameAtATime", 512, 4, ""}),
    [](const TestParamInfo<BudgetCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zu::dlvo::endtoend
