#include "AlembicTestSupport.h"

#include "export/StageFormatRegistry.h"
#include "export/outputs/usd/UsdCameraStage.h"
#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/alembic/AlembicReader.h"

#include <gtest/gtest.h>

namespace zu::dlvo::exporter::alembic::testing
{
namespace
{

using zu::testing::alembic::ReadAlembicArchive;

using StageExportTest = ReferenceArchiveFixture;

// The camera view's stage of the fixture recipe (labels 900000 + i at 25 fps), saved in format 2, is
// the plug-in's archive in structure, keys, values, times and hashes; nothing is reported.
TEST_P(StageExportTest, AlembicStageEqualsTheReference)
{
    std::vector<usd::UsdCameraRecord> records;
    for (int i = 0; i < GetParam(); ++i)
    {
        records.push_back({zu::testing::ReferenceCamera(i), 900000.0 + i});
    }
    zu::testing::ErrorCapture errors;
    const auto base = folder_ / "A_1_cam_";
    ASSERT_TRUE(usd::WriteUsdCameraStage(records, 25.0, base.string(), usd::StageFormat::Abc,
                                         exporter::CreateStageFormatRegistry()));
    EXPECT_TRUE(errors.Records().empty());
    EXPECT_EQ(EntryCount(folder_.Path()), 1u);
    ExpectSameArchive(ReadAlembicArchive(*reference_), ReadAlembicArchive(folder_ / "A_1_cam_.abc"));
}

INSTANTIATE_TEST_SUITE_P(Records, StageExportTest, ::testing::Values(1, 2, 3, 10));

// A single camera keyed at time code 0: its sampling is the archive's identity sampling (index 0), which
// the archive lists once, and the sample reads back at 0 s.
TEST(SingleCameraExport, KeyAtZeroUsesTheIdentitySampling)
{
    zu::testing::TemporaryFolder folder("zu-abc-single");
    zu::testing::ErrorCapture errors;
    const auto base = folder / "single";
    ASSERT_TRUE(usd::WriteUsdCameraToFile({zu::testing::ReferenceCamera(4), 0.0}, base.string(),
                                          usd::StageFormat::Abc, exporter::CreateStageFormatRegistry()));
    EXPECT_TRUE(errors.Records().empty());
    const AlembicArchive archive = ReadAlembicArchive(folder / "single.abc");
    ASSERT_EQ(archive.timeSamplings.size(), 1u);
    EXPECT_EQ(archive.timeSamplings[0].maxSamples, 1u);
    const ObjectEntry& transform = archive.top.Child("GallomirCamera");
    const PropertyEntry& values = transform.Property(".xform/.vals");
    EXPECT_EQ(values.timeSamplingIndex, 0u);
    EXPECT_EQ(values.sampleCount, 1u);
    EXPECT_EQ(archive.timeSamplings[0].TimeOf(0), 0.0);
    EXPECT_EQ(transform.Child("GallomirCameraShape").Property(".geom/.core").DoublesAt(0)[0], 35.0);
}

} // namespace
} // namespace zu::dlvo::exporter::alembic::testing
