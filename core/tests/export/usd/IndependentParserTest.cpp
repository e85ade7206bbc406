/*
 * Runs written camera stages through the external USD text parsers that RunIndependentParser
 * starts. It checks that a ten-sample stage from WriteUsdCameraStage is read with the expected
 * prim, property and sample counts, and that a truncated layer is rejected. Each test is skipped
 * when IndependentParserMissing gives a reason.
 */
#include "IndependentParser.h"
#include "ReferenceStageTexts.h"
#include "UsdTestSupport.h"
#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace zu::dlvo::exporter::usd::testing
{
namespace
{

class IndependentParserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp covers every test in the fixture, so a machine without the parsers
        // reports skips, not failures.
        if (const std::string missing = IndependentParserMissing(); !missing.empty())
        {
            GTEST_SKIP() << "the independent USD text parser cannot run: " << missing;
        }
    }
};

TEST_F(IndependentParserTest, ReadsTheWrittenReferenceStages)
{
    zu::testing::TemporaryFolder folder("zu-usd-parse");
    const auto path = folder / "camera-10";
    // The path is given without an extension. The writer appends ".usda", as the parser call below
    // shows.
    ASSERT_TRUE(dlvo::exporter::usd::WriteUsdCameraStage(ReferenceRecords(10), 25.0, path.string(),
                                                         dlvo::exporter::usd::StageFormat::Usda,
                                                         TextOnlyRegistry()));
    const ParserRun run = RunIndependentParser({path.string() + ".usda"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The 12 properties match the twelve attributes CameraSchema authors, and the 10 samples match
    // the ten records written.
    EXPECT_NE(run.output.find(": Camera GallomirCamera, 12 properties, 10 transform samples; tinyusdz ok"),
              std::string::npos)
        << run.output;
}

// The check must be able to fail: a truncated layer does not parse.
TEST_F(IndependentParserTest, RejectsATruncatedLayer)
{
    zu::testing::TemporaryFolder folder("zu-usd-parse");
    // Cutting the reference text in half leaves it truncated, which both parsers must refuse.
    const auto path = folder.WriteFile("cut.usda", kReferenceCamera2.substr(0, kReferenceCamera2.size() / 2));
    const ParserRun run = RunIndependentParser({path});
    EXPECT_NE(run.exitCode, 0) << run.output;
}

} // namespace
} // namespace zu::dlvo::exporter::usd::testing
