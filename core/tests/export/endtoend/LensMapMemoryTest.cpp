// The lens maps of an export stay within their memory budget ("ZU_DELVO_LENS_MAP_MEMORY_MIB" here): a
// frame whose maps alone need more is refused with a record naming their sizes and the memory, and a
// budget for one frame at a time still writes every map. A setting that is no whole number of mebibytes
// is named once in the log, and the default budget writes every map.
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

class RefusedBudgetSetting : public EndToEndTest, public WithParamInterface<const char*>
{
};

TEST_P(RefusedBudgetSetting, IsNamedOnceAndTheDefaultBudgetUsed)
{
    const auto recording = Record();
    cli_.SetEnvironment("ZU_DELVO_LENS_MAP_MEMORY_MIB", GetParam());
    const ExportRun run = cli_.Export(TakeId(recording), kMapsOnly + std::string("64"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.errors, IsEmpty());
    EXPECT_EQ(SortedFileNames(run.folder / "LensDistortion").size(), static_cast<size_t>(kFrames));
    EXPECT_EQ(SortedFileNames(run.folder / "LensUndistortion").size(), static_cast<size_t>(kFrames));
    const std::string warning = "WARNING : DistortionMapEXRView : ZU_DELVO_LENS_MAP_MEMORY_MIB is \"" +
                                std::string(GetParam()) + "\", not a whole number of mebibytes from 1 to ";
    std::size_t count = 0;
    for (std::size_t at = run.log.find(warning); at != std::string::npos; at = run.log.find(warning, at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << run.log;
    EXPECT_THAT(run.log, HasSubstr(" MiB (half the memory this process can use)"));
}

// "1e3" and "2G" once read as 1 and 2 MiB, which refused every frame.
INSTANTIATE_TEST_SUITE_P(Settings, RefusedBudgetSetting, Values("1e3", "2G", "0", "0x400", ""),
                         [](const TestParamInfo<const char*>& info)
                         { return *info.param == '\0' ? std::string("Empty") : std::string(info.param); });

} // namespace
} // namespace zu::dlvo::endtoend
