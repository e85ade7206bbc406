/*
 * Checks the camera stage writer against fixed USDA texts for 1, 2, 3 and 10 reference records.
 * One test writes the stage through WriteUsdCameraStage with the text-only registry and compares
 * the file with the matching text. The other compares that text with a reference file on disk, but
 * only when that folder exists. Both tests build the file name camera-N from the record count.
 */
#include "ReferenceStageTexts.h"
#include "UsdTestSupport.h"
#include "export/outputs/usd/UsdCameraStage.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace zu::dlvo::exporter::usd
{
namespace
{

using zu::testing::ReadWholeFile;

struct ReferenceCase
{
    // Count of reference records, which also gives the file name camera-N and the test name
    // suffix.
    int records;
    std::string_view text;
};

class ReferenceStageTest : public ::testing::TestWithParam<ReferenceCase>
{
};

// The stage of the reference recipe, written by our layer, is the file USD writes, byte for byte.
TEST_P(ReferenceStageTest, WrittenFileEqualsUsdsOwn)
{
    zu::testing::TemporaryFolder folder("zu-usd-reference");
    zu::testing::ErrorCapture errors;
    const auto path = folder / ("camera-" + std::to_string(GetParam().records));
    ASSERT_TRUE(dlvo::exporter::usd::WriteUsdCameraStage(
        testing::ReferenceRecords(GetParam().records), 25.0, path.string(),
        dlvo::exporter::usd::StageFormat::Usda, testing::TextOnlyRegistry()));
    // The base path has no extension, so the writer appends .usda, taken from the Usda format.
    const auto written = path.string() + ".usda";
    EXPECT_EQ(ReadWholeFile(written), GetParam().text);
    EXPECT_TRUE(errors.Records().empty());
    testing::KeepWrittenUsda(written);
}

TEST_P(ReferenceStageTest, GoldenTextEqualsTheReferenceFile)
{
    const auto folder = testing::ReferenceStagesFolder();
    // The folder lookup comes back empty where the reference stages are absent, and the case is
    // then skipped rather than failed.
    if (!folder)
    {
        GTEST_SKIP() << "the reference stages folder " << ZU_REFERENCE_STAGES_DIR
                     << " is not on this machine";
    }
    EXPECT_EQ(ReadWholeFile(*folder / ("camera-" + std::to_string(GetParam().records) + ".usda")),
              GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Stages, ReferenceStageTest,
                         ::testing::Values(ReferenceCase{1, testing::kReferenceCamera1},
                                           ReferenceCase{2, testing::kReferenceCamera2},
                                           ReferenceCase{3, testing::kReferenceCamera3},
                                           ReferenceCase{10, testing::kReferenceCamera10}),
                         [](const auto& info) { return "camera" + std::to_string(info.param.records); });

} // namespace
} // namespace zu::dlvo::exporter::usd
