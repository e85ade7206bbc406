/*
 * Covers two parts of media-source export. Exporting every media source of a two-camera take logs
 * nothing and creates nothing in the output folder. Point-cloud format flags put PTS in the low
 * byte and FBX in the high byte.
 */
#include "export/ExportMediaSourceTracks.h"

#include "NamingTestSupport.h"
#include "query/NodeKinds.h"

#include <gtest/gtest.h>

namespace zu::dlvo
{
namespace
{
using testing::LineRecorder;
using testing::TemporaryFolder;

TEST(DriverPlaceholderTest, MediaSourcesWithoutTracksLogAndWriteNothing)
{
    const TemporaryFolder folder;
    testing::TakeValues values;
    values.cameras = {"CamA", "CamB"};
    const take::Take take = testing::MakeTake(values);
    query::DirectoryNode recordings{std::filesystem::directory_entry(folder.Path())};
    const OutputConfig output(folder.Path().string() + "/<track>/f_####", 4, "name", {},
                              folder.Path().string());
    const LineRecorder recorder;
    for (const take::MediaSource& source : take.GetMediaSources())
    {
        // Both point-cloud formats are requested, so the silence comes from the sources having no
        // tracks, not from formats being switched off.
        exporter::ExportMediaSourceTracks(take, source, recordings, output, nullptr,
                                          exporter::MakePointCloudFormats(true, true), nullptr);
    }
    EXPECT_TRUE(recorder.Records().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(PointCloudFormatsTest, KeepsPtsInTheLowAndFbxInTheHighByte)
{
    EXPECT_EQ(exporter::MakePointCloudFormats(false, false), 0x0000);
    EXPECT_EQ(exporter::MakePointCloudFormats(true, false), 0x0001);
    EXPECT_EQ(exporter::MakePointCloudFormats(false, true), 0x0100);
    // Each query reads only its own byte, so 0x0100 does not count as PTS.
    EXPECT_TRUE(exporter::WritesPts(0x0001));
    EXPECT_FALSE(exporter::WritesPts(0x0100));
    EXPECT_TRUE(exporter::WritesFbx(0x0100));
}
} // namespace
} // namespace zu::dlvo
