// Outputs that cannot be written through ZuDelvoCli: folders the program may not write in, and a file-size
// limit standing in for a full disk. Every record names the file (or folder) and the system's reason.
#include "EndToEndFixture.h"
#include "zu/testing/Files.h"

#include <gmock/gmock.h>

#include <unistd.h>

namespace zu::dlvo::endtoend
{
namespace
{
using namespace ::testing;

// Camera outputs and distortion maps only: ten map records and the camera files' stay below the twenty
// records an export's answer shows.
constexpr const char* kOutputs = R"("ExportCameraJSON": true, "ExportLensUndistortionMapsEXR": false,
    "ImageWidth": 64)";

// The names of the camera files an export wrote, read from a first, sound export.
struct CameraFiles
{
    std::filesystem::path folder;
    std::string usd, alembic, fbx, json;
};

class WriteFailureTest : public EndToEndTest
{
protected:
    CameraFiles ExportOnce(const std::string& takeId)
    {
        const ExportRun run = cli_.Export(takeId, kOutputs);
        EXPECT_THAT(run.errors, IsEmpty());
        const auto camera = run.folder / "Camera";
        return {run.folder, OneFileEndingWith(camera, ".usda").string(),
                OneFileEndingWith(camera, ".abc").string(),
                OneFileEndingWith(camera, "_Generic.fbx").string(),
                OneFileEndingWith(camera, ".json").string()};
    }
};

// Root may write in any folder; without the capability that lets it, the folder's mode holds for it too.
std::optional<std::vector<std::string>> LauncherThatHonoursFolderModes()
{
    if (::geteuid() != 0)
        return std::vector<std::string>{};
    if (!std::filesystem::exists("/usr/bin/setpriv"))
        return std::nullopt;
    return std::vector<std::string>{"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search"};
}

TEST_F(WriteFailureTest, FoldersThatCannotBeWrittenInAreNamedWithTheReason)
{
    const auto launcher = LauncherThatHonoursFolderModes();
    if (!launcher)
        GTEST_SKIP() << "running as root without /usr/bin/setpriv: folder modes do not hold for this run";
    const auto recording = Record();
    const CameraFiles files = ExportOnce(TakeId(recording));
    const auto camera = files.folder / "Camera";
    const auto maps = files.folder / "LensDistortion";
    const std::vector<std::string> mapNames = SortedFileNames(maps);
    for (const auto& folder : {camera, maps})
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        std::filesystem::permissions(folder,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    cli_.SetLauncher(*launcher);
    const ExportRun run = cli_.Export(TakeId(recording), kOutputs);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string denied = "Permission denied";
    const auto notWritten = [&denied](const std::filesystem::path& folder, const std::filesystem::path& file)
    {
        return ErrorRecord{3, "FileSystem",
                           "folder is not writable: \"" + folder.string() + "\": " + denied + ", so \"" +
                               file.string() + "\" is not written"};
    };
    std::vector<ErrorRecord> expected = {
        {1, "USD", "export to file failed: \"" + files.usd + "\": " + denied},
        {1, "USD", "export to file failed: \"" + files.alembic + "\": " + denied},
        {1, "FBX", "failed to initialize the exporter: \"" + files.fbx + "\": " + denied},
        notWritten(camera, files.json)};
    // One record per map, each naming its file.
    for (const std::string& map : mapNames)
        expected.push_back(notWritten(maps, maps / map));
    EXPECT_THAT(run.errors, UnorderedElementsAreArray(expected));
    EXPECT_THAT(SortedFileNames(camera), IsEmpty());
    EXPECT_THAT(SortedFileNames(maps), IsEmpty());
}

// A file where the camera folder belongs: every camera file's record says what is in the way.
TEST_F(WriteFailureTest, AFileInThePlaceOfTheCameraFolderIsNamed)
{
    const auto recording = Record();
    const CameraFiles files = ExportOnce(TakeId(recording));
    const auto camera = files.folder / "Camera";
    std::filesystem::remove_all(camera);
    zu::testing::WriteWholeFile(camera, "in the way");
    const ExportRun run = cli_.Export(TakeId(recording), kOutputs);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string notADirectory = "Not a directory";
    EXPECT_THAT(
        run.errors,
        UnorderedElementsAre(
            ErrorRecord{1, "USD", "export to file failed: \"" + files.usd + "\": " + notADirectory},
            ErrorRecord{1, "USD", "export to file failed: \"" + files.alembic + "\": " + notADirectory},
            ErrorRecord{12, "FileSystem",
                        "path exists but is not a directory (" + camera.string() + "), so \"" + files.fbx +
                            "\" is not written"},
            ErrorRecord{12, "FileSystem",
                        "path exists but is not a directory (" + camera.string() + "), so \"" + files.json +
                            "\" is not written"}));
    EXPECT_EQ(zu::testing::ReadWholeFile(camera), "in the way");
}

// A file-size limit stands in for a full disk: every write past it fails as a full disk's would, with
// the system's reason, and the program is not stopped by the signal the limit sends.
TEST_F(WriteFailureTest, WritesCutOffByAFullDiskAreNamedWithTheReason)
{
    const auto recording = Record();
    const CameraFiles files = ExportOnce(TakeId(recording));
    cli_.SetLauncher({"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 8 && exec \"$0\" \"$@\""});
    const ExportRun run = cli_.Export(TakeId(recording), kOutputs);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string full = "File too large";
    std::vector<ErrorRecord> expected = {
        {1, "USD", "export to file failed: \"" + files.usd + "\": " + full},
        {1, "USD", "export to file failed: \"" + files.alembic + "\": " + full},
        {1, "FBX", "export of the fbx scene failed: \"" + files.fbx + "\": " + full},
        {1, "JSON", "failed to write JSON file: \"" + files.json + "\": " + full}};
    // OpenEXR's own text, naming the map's file rather than the hidden one it was writing.
    for (const std::string& map : SortedFileNames(files.folder / "LensDistortion"))
        expected.push_back({-1, "Default",
                            "Failed to write pixel data to image file \"" +
                                (files.folder / "LensDistortion" / map).string() + "\". " + full + "."});
    EXPECT_THAT(run.errors, UnorderedElementsAreArray(expected));
    EXPECT_THAT(run.errors, Each(Field(&ErrorRecord::message, Not(HasSubstr(".tmp-")))));
}

} // namespace
} // namespace zu::dlvo::endtoend
