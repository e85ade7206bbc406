// An export killed while it wrote leaves hidden temporaries beside the files it was writing; the next
// export of the take removes those whose process is gone.
#include "EndToEndFixture.h"

#include "zu/testing/ChildProcess.h"
#include "zu/testing/Files.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include <unistd.h>

namespace zu::dlvo::endtoend
{
namespace
{
using namespace ::testing;

// The temporary a writer of `file` with that process id and counter uses.
std::filesystem::path TemporaryOf(const std::filesystem::path& file, pid_t process, int counter)
{
    return file.parent_path() / ("." + file.filename().string() + ".tmp-" + std::to_string(process) + "-" +
                                 std::to_string(counter));
}

TEST_F(EndToEndTest, TemporariesOfAKilledExportGoWhenTheTakeIsExportedAgain)
{
    const auto recording = Record();
    const std::string preferences = R"("ExportCameraJSON": true, "ImageWidth": 64)";
    const ExportRun first = cli_.Export(TakeId(recording), preferences);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_FALSE(first.folder.empty()) << first.err;
    // As a killed export leaves them: one to three partial files per output it was writing.
    const pid_t killed = zu::testing::EndedProcessId();
    const std::vector<std::filesystem::path> written = {
        OneFileEndingWith(first.folder / "Camera", ".usda"),
        OneFileEndingWith(first.folder / "Camera", ".json"),
        first.folder / "LensDistortion" / SortedFileNames(first.folder / "LensDistortion").front()};
    std::vector<std::filesystem::path> stale;
    for (const auto& file : written)
        for (int counter : {0, 3})
            stale.push_back(TemporaryOf(file, killed, counter));
    // One of a writer that still runs (this test): it is being written and must stay.
    const std::filesystem::path running = TemporaryOf(written.front(), ::getpid(), 5);
    for (const auto& path : stale)
        zu::testing::WriteWholeFile(path, "partial");
    zu::testing::WriteWholeFile(running, "partial");

    const ExportRun second = cli_.Export(TakeId(recording), preferences);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_THAT(second.errors, IsEmpty());
    for (const auto& path : stale)
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    EXPECT_TRUE(std::filesystem::exists(running));
    for (const auto& file : written)
        EXPECT_GT(std::filesystem::file_size(file), 0u) << file;
}

} // namespace
} // namespace zu::dlvo::endtoend
