#include "AlembicTestSupport.h"

#include "export/outputs/alembic/AlembicFileFormat.h"
#include "export/outputs/alembic/CameraArchive.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/alembic/AlembicReader.h"

#include <gtest/gtest.h>

namespace zu::dlvo::exporter::alembic::testing
{
namespace
{

using zu::testing::alembic::ReadAlembicArchive;

using ReferenceArchiveTest = ReferenceArchiveFixture;

// The reader on the files USD's plug-in wrote: the recipe's objects, values and times 36000 + i/25.
TEST_P(ReferenceArchiveTest, ReaderReadsTheReferenceValuesAndTimes)
{
    const int count = GetParam();
    const AlembicArchive archive = ReadAlembicArchive(*reference_);
    const ObjectEntry& transform = archive.top.Child("GallomirCamera");
    const PropertyEntry& values = transform.Property(".xform/.vals");
    const PropertyEntry& core = transform.Child("GallomirCameraShape").Property(".geom/.core");
    ASSERT_EQ(values.sampleCount, static_cast<uint32_t>(count));
    EXPECT_EQ(values.DoublesAt(0), (std::vector<double>{1, 0, 0, 0, 0, -1, 1.2246467991473532e-16, 0, 0,
                                                        1.2246467991473532e-16, -1, 0, -0.5, -1.6, 3, 1}));
    for (int i = 0; i < count; ++i)
    {
        EXPECT_EQ(archive.timeSamplings.at(values.timeSamplingIndex).TimeOf(i), 36000.0 + i / 25.0) << i;
        EXPECT_EQ(core.DoublesAt(i)[0], 35.0);
        EXPECT_EQ(core.DoublesAt(i)[1], 3.6);
        EXPECT_EQ(core.DoublesAt(i)[3], 2.4);
    }
}

// The project's archive of the same stage equals the plug-in's in structure, info words, keys, values,
// times and object hashes; only the archive metadata (version text, date) differs.
TEST_P(ReferenceArchiveTest, WrittenArchiveEqualsThePluginsOwn)
{
    const auto input = CameraArchiveInputFromLayer(ReferenceLayer(GetParam()));
    ASSERT_TRUE(input);
    const auto path = folder_ / "camera.abc";
    ASSERT_TRUE(WriteCameraArchiveFile(path, *input));
    ExpectSameArchive(ReadAlembicArchive(*reference_), ReadAlembicArchive(path));
}

INSTANTIATE_TEST_SUITE_P(Records, ReferenceArchiveTest, ::testing::Values(1, 2, 3, 10));

// The plug-in without time codes per second divides by 24: 10:00:00:00 at 25 fps lands at 37500 s. The
// project's archive puts it at 36000 s.
TEST(ReferenceArchive, TimesAreCodeOverFramesPerSecondNotOver24)
{
    const auto per24 = SharedFixture("reference-stages/camera-3-timecodes-per-24.abc");
    if (!per24)
    {
        GTEST_SKIP() << "shared fixtures folder absent (" << ZU_SHARED_FIXTURES_DIR
                     << "): comparison file not read";
    }
    const AlembicArchive wrong = ReadAlembicArchive(*per24);
    const PropertyEntry& wrongValues = wrong.top.Child("GallomirCamera").Property(".xform/.vals");
    EXPECT_EQ(wrong.timeSamplings.at(wrongValues.timeSamplingIndex).TimeOf(0), 37500.0);

    zu::testing::TemporaryFolder folder("zu-abc-per24");
    const auto input = CameraArchiveInputFromLayer(ReferenceLayer(3));
    ASSERT_TRUE(input);
    ASSERT_TRUE(WriteCameraArchiveFile(folder / "camera.abc", *input));
    const AlembicArchive ours = ReadAlembicArchive(folder / "camera.abc");
    const PropertyEntry& values = ours.top.Child("GallomirCamera").Property(".xform/.vals");
    EXPECT_EQ(ours.timeSamplings.at(values.timeSamplingIndex).TimeOf(0), 36000.0);
}

} // namespace
} // namespace zu::dlvo::exporter::alembic::testing
