/*
 * Tests PointCloudExporter, which turns each sample's JSON array of points into a PTS text file.
 * The file has a count line, then one line per point with x, y, z and four 255 values, and each
 * valid sample rewrites the file. The fixture's Export builds a fresh exporter over
 * PointCloud/take_ and feeds one sample per payload. The tests cover output format, which sample
 * wins, refused payloads, invalid handles, the choice between PTS and FBX, extension handling, and
 * paths that cannot be used.
 */
#include "export/outputs/pointcloud/PointCloudExporter.h"

#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/Files.h"
#include "zu/testing/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zu::dlvo::exporter::pointcloud
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zu::testing::CapturedError;
using zu::testing::TimecodeAtFrame;

// Copies the characters byte for byte into a payload.
std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class PointCloudExporterTest : public ::testing::Test
{
protected:
    std::string BasePath() const { return (folder_ / "PointCloud" / "take_").string(); }
    std::filesystem::path PtsPath() const { return folder_ / "PointCloud" / "take_.pts"; }

    // One exporter over BasePath fed with one sample per payload.
    void Export(const std::vector<std::string>& payloads,
                PointCloudFormats formats = MakePointCloudFormats(true, false))
    {
        zu::testing::CameraTrackBuilder track;
        for (std::size_t i = 0; i < payloads.size(); ++i)
        {
            // Payloads become samples at successive 25 fps frames from frame 0.
            track.AddPayload(Bytes(payloads[i]), TimecodeAtFrame(i, 25.0), 25.0);
        }
        PointCloudExporter exporter(BasePath(), formats);
        for (const auto& handle : track.Handles())
        {
            exporter.ExportSample(handle);
        }
    }

    zu::testing::TemporaryFolder folder_;
    zu::testing::ErrorCapture errors_;
};

TEST_F(PointCloudExporterTest, WritesCountThenOneLinePerPoint)
{
    struct Case
    {
        std::string payload;
        std::string pts;
    };
    for (const Case& c :
         {Case{R"([{"id":1,"level":0,"x":1.5,"y":-2,"z":0.25}])", "1\n1.5 -2 0.25 255 255 255 255\n"},
          Case{"[]", "0\n"}, Case{R"([{"x":1,"z":3}])", "1\n1 0 3 255 255 255 255\n"},
          // The stream's default format: six significant digits, the shorter notation.
          Case{R"([{"x":1234567.8,"y":0.001,"z":-0.000012345678}])",
               "1\n1.23457e+06 0.001 -1.23457e-05 255 255 255 255\n"}})
    {
        Export({c.payload});
        EXPECT_EQ(zu::testing::ReadWholeFile(PtsPath()), c.pts) << c.payload;
    }
    EXPECT_THAT(errors_.Records(), IsEmpty());
    // With PTS only, the folder holds just take_.pts, with no FBX or leftover file.
    EXPECT_THAT(FolderEntries(folder_ / "PointCloud"), ElementsAre("take_.pts"));
}

TEST_F(PointCloudExporterTest, LastValidSampleWins)
{
    // The second sample's two points replace the first sample's one point, count included.
    Export({R"([{"x":1}])", R"([{"x":2},{"x":3}])"});
    EXPECT_EQ(zu::testing::ReadWholeFile(PtsPath()), "2\n2 0 0 255 255 255 255\n3 0 0 255 255 255 255\n");
}

// A refused payload after a good one: one record each, the good file untouched.
TEST_F(PointCloudExporterTest, RefusedPayloadLeavesTheEarlierFileAsItWas)
{
    // The refused payloads are text that is not JSON, 100000 nested brackets, an array holding a
    // number, and a fractional level. All four give the same record.
    for (const std::string& bad : {std::string("not json"), std::string(100000, '['), std::string("[1]"),
                                   std::string(R"([{"level":1.5,"x":1}])")})
    {
        zu::testing::ErrorCapture errors;
        // Export builds a new exporter each time, so the good sample rewrites the file before the
        // bad one is refused.
        Export({R"([{"x":5}])", bad});
        EXPECT_THAT(errors.Records(),
                    ElementsAre(CapturedError{-1, "PointCloud", "unknown exception: Invalid JSON syntax"}))
            << bad.substr(0, 20);
        EXPECT_EQ(zu::testing::ReadWholeFile(PtsPath()), "1\n5 0 0 255 255 255 255\n") << bad.substr(0, 20);
    }
}

TEST_F(PointCloudExporterTest, RefusedFirstPayloadWritesNothing)
{
    Export({"[1]"});
    EXPECT_THAT(errors_.Records(),
                ElementsAre(CapturedError{-1, "PointCloud", "unknown exception: Invalid JSON syntax"}));
    // A refused payload with no earlier good one leaves no PTS file at all.
    EXPECT_FALSE(std::filesystem::exists(PtsPath()));
}

TEST_F(PointCloudExporterTest, InvalidHandleAndEmptyPayloadAreReported)
{
    zu::testing::CameraTrackBuilder track;
    track.AddPayload({}, TimecodeAtFrame(0, 25.0), 25.0);
    // Both formats are on, yet neither an invalid handle nor an empty payload creates the
    // PointCloud folder.
    PointCloudExporter exporter(BasePath(), MakePointCloudFormats(true, true));
    exporter.ExportSample(io::SampleHandle());
    exporter.ExportSample(track.Handles()[0]);
    EXPECT_THAT(errors_.Records(), ElementsAre(CapturedError{1, "PointCloud", "sample handle was invalid"},
                                               CapturedError{1, "PointCloud", "no data is available"}));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "PointCloud"));
}

TEST_F(PointCloudExporterTest, DottedBaseNameGetsPtsInPlaceOfItsTail)
{
    zu::testing::CameraTrackBuilder track;
    track.AddPayload(Bytes("[]"), TimecodeAtFrame(0, 25.0), 25.0);
    // The part after the last dot, "v1", is replaced, so the file is take.pts, not take.v1.pts.
    PointCloudExporter exporter((folder_ / "take.v1").string(), MakePointCloudFormats(true, false));
    exporter.ExportSample(track.Handles()[0]);
    EXPECT_EQ(zu::testing::ReadWholeFile(folder_ / "take.pts"), "0\n");
}

TEST_F(PointCloudExporterTest, FbxOnlyWritesNoPts)
{
    Export({R"([{"x":1}])"}, MakePointCloudFormats(false, true));
    EXPECT_FALSE(std::filesystem::exists(PtsPath()));
    // FBX alone writes take_.fbx beside the base path and no PTS file.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "PointCloud" / "take_.fbx"));
}

TEST_F(PointCloudExporterTest, BothFormatsShareTheBasePath)
{
    zu::testing::CameraTrackBuilder track;
    track.AddPayload(Bytes(R"([{"x":1}])"), TimecodeAtFrame(0, 25.0), 25.0);
    // Both formats drop the same tail of the base path, giving take.pts and take.fbx side by side.
    PointCloudExporter exporter((folder_ / "take.v1").string(), MakePointCloudFormats(true, true));
    exporter.ExportSample(track.Handles()[0]);
    EXPECT_THAT(errors_.Records(), IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(folder_ / "take.pts"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "take.fbx"));
}

// A folder in the way of the PTS file cannot be replaced by it; the record says why.
TEST_F(PointCloudExporterTest, UnopenablePtsFileIsReported)
{
    // A directory is made at the exact path of the PTS file, so opening it for writing fails with
    // the system's "Is a directory".
    std::filesystem::create_directories(PtsPath());
    Export({R"([{"x":1}])"});
    EXPECT_THAT(errors_.Records(), ElementsAre(CapturedError{1, "PointCloud",
                                                             "failed to write PTS file: \"" +
                                                                 PtsPath().string() + "\": Is a directory"}));
    // The directory is left in place and nothing else is written beside it.
    EXPECT_THAT(FolderEntries(folder_ / "PointCloud"), ElementsAre("take_.pts"));
}

// A file in the place of the folder: each sample's record names the first file it would have written.
TEST_F(PointCloudExporterTest, AFolderThatCannotBeUsedIsReportedWithTheFileNotWritten)
{
    const std::filesystem::path inTheWay = folder_ / "PointCloud";
    // A plain file takes the folder's name, so the folder cannot be created.
    zu::testing::WriteWholeFile(inTheWay, "x");
    for (const auto& [formats, file] : {std::pair{MakePointCloudFormats(true, true), "take_.pts"},
                                        std::pair{MakePointCloudFormats(false, true), "take_.fbx"}})
    {
        zu::testing::ErrorCapture errors;
        Export({R"([{"x":1}])", R"([{"x":2}])"}, formats);
        // The record names the first file the formats would write: the PTS file when both are on,
        // the FBX file when only FBX is.
        const CapturedError record{12, "FileSystem",
                                   "path exists but is not a directory (" + inTheWay.string() + "), so \"" +
                                       (inTheWay / file).string() + "\" is not written"};
        // Each of the two samples gives its own identical record.
        EXPECT_THAT(errors.Records(), ElementsAre(record, record)) << file;
    }
    // The file in the way keeps its content through both exports.
    EXPECT_EQ(zu::testing::ReadWholeFile(inTheWay), "x");
}

} // namespace
} // namespace zu::dlvo::exporter::pointcloud
