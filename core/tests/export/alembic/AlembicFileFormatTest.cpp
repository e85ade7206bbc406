#include "AlembicTestSupport.h"

#include "export/StageFormatRegistry.h"
#include "export/outputs/alembic/AlembicFileFormat.h"
#include "export/outputs/usd/LayerExport.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/alembic/AlembicReader.h"

#include <gtest/gtest.h>

namespace zu::dlvo::exporter::alembic::testing
{
namespace
{

using zu::testing::alembic::ReadAlembicArchive;

class AlembicFileFormatTest : public ::testing::Test
{
protected:
    zu::testing::TemporaryFolder folder_{"zu-abc-format"};
};

// The default registry writes ".abc" (any case, with or without the dot) with the Alembic writer.
TEST_F(AlembicFileFormatTest, DefaultRegistryWritesAlembic)
{
    const auto registry = exporter::CreateStageFormatRegistry();
    for (const char* extension : {"abc", ".abc", "ABC"})
    {
        const auto format = registry.FindByExtension(extension);
        ASSERT_TRUE(format) << extension;
        EXPECT_EQ(format->GetFormatId(), "abc");
    }
    const auto path = folder_ / "nested" / "camera.abc";
    ASSERT_TRUE(usd::ExportLayer(ReferenceLayer(3), path, registry));
    const AlembicArchive archive = ReadAlembicArchive(path);
    const PropertyEntry& values = archive.top.Child("GallomirCamera").Property(".xform/.vals");
    EXPECT_EQ(values.sampleCount, 3u);
    EXPECT_EQ(archive.timeSamplings.at(values.timeSamplingIndex).TimeOf(2), 900002.0 / 25.0);
}

// Through the registry the stage gives the plug-in's archive (all but the archive metadata).
TEST_F(AlembicFileFormatTest, ExportedStageEqualsTheReference)
{
    const auto reference = SharedFixture("reference-stages/camera-10.abc");
    if (!reference)
    {
        GTEST_SKIP() << "shared fixtures folder absent (" << ZU_SHARED_FIXTURES_DIR
                     << "): reference not compared";
    }
    const auto path = folder_ / "camera-10.abc";
    ASSERT_TRUE(usd::ExportLayer(ReferenceLayer(10), path, exporter::CreateStageFormatRegistry()));
    ExpectSameArchive(ReadAlembicArchive(*reference), ReadAlembicArchive(path));
}

// A layer without a camera prim cannot be written as Alembic: the export fails and leaves no file.
TEST_F(AlembicFileFormatTest, LayerWithoutCameraWritesNothing)
{
    usd::Layer layer;
    layer.framesPerSecond = 25.0;
    EXPECT_FALSE(usd::ExportLayer(layer, folder_ / "empty.abc", exporter::CreateStageFormatRegistry()));
    EXPECT_TRUE(EntryCount(folder_.Path()) == 0);
}

// The stage's fields reach the archive; a stage without frames per second is read at USD's 24.
TEST_F(AlembicFileFormatTest, StageFieldsBecomeUsdMetadata)
{
    usd::Layer layer = ReferenceLayer(1);
    layer.framesPerSecond.reset();
    layer.upAxis = "Z";
    const auto path = folder_ / "camera.abc";
    ASSERT_TRUE(usd::ExportLayer(layer, path, exporter::CreateStageFormatRegistry()));
    const AlembicArchive archive = ReadAlembicArchive(path);
    EXPECT_EQ(archive.top.Property("Usd").metaData,
              "Usd:endTimeCode=900000;Usd:framesPerSecond=24;Usd:startTimeCode=900000;"
              "Usd:timeCodesPerSecond=24;Usd:upAxis=Z");
    const PropertyEntry& values = archive.top.Child("GallomirCamera").Property(".xform/.vals");
    EXPECT_EQ(archive.timeSamplings.at(values.timeSamplingIndex).TimeOf(0), 37500.0);
}

} // namespace
} // namespace zu::dlvo::exporter::alembic::testing
