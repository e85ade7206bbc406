/*
 * Drives the core's take export and output-path API against take files written into a temporary
 * recordings folder. A recorder stands in for the export driver, so each test sees which media
 * sources were exported, with which range and output path. The tests pin the order of the checks
 * (take, recordings root, output root, naming) and the single error record each failure leaves.
 * They also check that climbing values in a take stay inside the output root. GetOutputPath and
 * GetTakeName are checked for their naming, small buffers and null takes.
 */
#include "TakeOperationsSupport.h"
#include "take/Collections.h"
#include "take/Context.h"
#include "zu/testing/UnprivilegedFileAccess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>

namespace zu::dlvo
{
namespace
{
using testing::CoreObjectFixture;
using testing::DriverCall;
using ::testing::ElementsAre;
using testing::ErrorsOf;
using ::testing::IsEmpty;
using testing::LineRecorder;
using testing::LoggedLine;
using testing::RecordedError;
using testing::TakeFile;
using testing::WriteTakeFile;

constexpr const char* kIdA = "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0";
constexpr const char* kIdB = "1b1c2d3e-4f50-6172-8394-a5b6c7d8e9f1";

// Range from hour start to hour end with zero minutes, seconds and frames and no flags; the hour
// alone tells contexts apart.
time::TimecodeRange Hours(uint16_t start, uint16_t end)
{
    return time::TimecodeRange(
        time::Timecode(start, uint16_t{0}, uint32_t{0}, uint8_t{0}, uint8_t{0}, false, false),
        time::Timecode(end, uint16_t{0}, uint32_t{0}, uint8_t{0}, uint8_t{0}, false, false));
}

take::Context ContextWith(const time::TimecodeRange& range)
{
    take::Context context;
    context.SetTimecodeRange(&range);
    return context;
}

std::vector<std::string> TakeIdsOf(const std::vector<DriverCall>& calls)
{
    std::vector<std::string> ids;
    for (const DriverCall& call : calls)
    {
        ids.push_back(call.takeId);
    }
    return ids;
}

// Every regular file below the folder.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file())
        {
            files.push_back(entry.path());
        }
    }
    return files;
}

class TakeExportTest : public CoreObjectFixture
{
protected:
    // Writes the take file and reads the take back through the core, so tests use it as the core
    // sees it, hash included; a failed lookup fails the test and yields a default take.
    take::Take WrittenTake(TakeFile file)
    {
        WriteTakeFile(Recordings(), file);
        std::optional<take::Take> take = FindTake(file.id);
        EXPECT_TRUE(take.has_value());
        return take.value_or(take::Take());
    }

    std::string OutputPathOf(const take::Take& take, const time::TimecodeRange& range = {})
    {
        // The text is NUL-terminated and cut to the buffer size, as the five-byte case below
        // shows.
        std::array<char, 260> buffer{};
        core_->GetOutputPath(&take, &range, buffer.size(), buffer.data());
        return buffer.data();
    }
};

TEST_F(TakeExportTest, RunsTheDriverForEveryMediaSourceWithACopyOfTheContext)
{
    const take::Take take = WrittenTake({.id = kIdA, .mediaSources = {"CamA", "CamB"}});
    const take::Context context = ContextWith(Hours(10, 11));
    const LineRecorder recorder;
    EXPECT_TRUE(core_->ExportTake(&take, &context));
    ASSERT_EQ(DriverCalls().size(), 2u);
    EXPECT_EQ(DriverCalls()[0].mediaSource, "CamA");
    EXPECT_EQ(DriverCalls()[1].mediaSource, "CamB");
    EXPECT_EQ(DriverCalls()[0].contextRange, Hours(10, 11));
    // Only project and sequence are filled in the path handed to the driver; <take_name>,
    // <clip_start_tc>, <track> and the #### padding reach it as written.
    EXPECT_EQ(DriverCalls()[0].outputPath,
              Output().string() + "//P1/S1/<take_name>_<clip_start_tc>/<track>/<take_name>_####");
    const auto lines = recorder.Records();
    // Each of the two sources logs the same info line, so it appears twice.
    EXPECT_EQ(std::ranges::count(lines, LoggedLine{log::Level::Info, "DelvoAPI",
                                                   "Exporting data of MediaSource ZuviCamera ..."}),
              2);
}

TEST_F(TakeExportTest, CreatesAMissingOutputRoot)
{
    const take::Take take = WrittenTake({.id = kIdA});
    // Two missing levels below the output root must be created in one go.
    SetRoots(Recordings().string(), (Output() / "deeper" / "still").string());
    const LineRecorder recorder;
    EXPECT_TRUE(core_->ExportTake(&take, nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(Output() / "deeper" / "still"));
    const std::string line = "Delvo Output path " + (Output() / "deeper" / "still").string() +
                             " does not exist. The directory will be created.";
    EXPECT_THAT(recorder.Records(), ::testing::Contains(LoggedLine{log::Level::Info, "Delvo", line}));
    ASSERT_EQ(DriverCalls().size(), 1u);
    // A null context reaches the driver as no range at all, not as a default range.
    EXPECT_EQ(DriverCalls()[0].contextRange, std::nullopt);
}

// An output root that cannot be used, and the reason its record gives after the path.
struct UnusableOutputRoot
{
    std::string root;
    std::string reason;
};

class UnusableOutputRootTest : public TakeExportTest
{
protected:
    // Each root is tried in turn on the same take; every refusal leaves exactly one FileSystem
    // error naming the root and the reason, and the driver is not called for any of them.
    void ExpectRefused(const std::vector<UnusableOutputRoot>& roots)
    {
        const take::Take take = WrittenTake({.id = kIdA});
        for (const UnusableOutputRoot& unusable : roots)
        {
            SetRoots(Recordings().string(), unusable.root);
            EXPECT_FALSE(core_->ExportTake(&take, nullptr)) << unusable.root;
            EXPECT_EQ(ErrorsOf(*core_),
                      (std::vector<RecordedError>{
                          {1, "FileSystem",
                           "Delvo output path is invalid, read-only or could not be created (" +
                               unusable.root + "): " + unusable.reason}}));
        }
        EXPECT_THAT(DriverCalls(), IsEmpty());
    }
};

TEST_F(UnusableOutputRootTest, TheRecordGivesTheSystemsReason)
{
    const std::filesystem::path file = folder_.Path() / "a-file";
    std::ofstream(file) << "x";
    const auto before = std::filesystem::current_path();
    // A regular file as root, a path running through that file, and an unexpanded ${NAME}
    // reference are each refused with their own reason.
    ExpectRefused({{file.string(), "Not a directory"},
                   {(file / "below").string(), "Not a directory"},
                   {"${ZU_NOT_SET_ANYWHERE}/out", "it holds an unexpanded ${NAME} reference"}});
    // The unexpanded reference must not have been created as a literal folder relative to the
    // working directory.
    EXPECT_FALSE(std::filesystem::exists(before / "${ZU_NOT_SET_ANYWHERE}"));
}

TEST_F(UnusableOutputRootTest, AFolderThatMayNotBeWrittenInIsNamedWithTheReason)
{
    const zu::testing::UnprivilegedFileAccess unprivileged(folder_.Path());
    // Skipped, with the given reason, when unprivileged file access cannot be arranged for the
    // folder.
    if (!unprivileged.Holds())
    {
        GTEST_SKIP() << unprivileged.Reason();
    }
    const std::filesystem::path locked = folder_.Path() / "locked";
    std::filesystem::create_directories(locked);
    // Read and execute only: the folder can be entered but not written, so it fails both as a root
    // and as the parent of a root to be created.
    std::filesystem::permissions(locked,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    ExpectRefused(
        {{locked.string(), "folder is not writable: \"" + locked.string() + "\": Permission denied"},
         {(locked / "out").string(), "Permission denied"}});
    // Write permission is restored so the temporary directory can remove the folder.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

TEST_F(TakeExportTest, ChecksTakeAndRecordingsFirst)
{
    const take::Take take = WrittenTake({.id = kIdA});
    EXPECT_FALSE(core_->ExportTake(nullptr, nullptr));
    EXPECT_EQ(ErrorsOf(*core_), (std::vector<RecordedError>{
                                    {1, "Generic", R"(invalid argument "take" because "it is null")"}}));

    // A recordings root that does not exist fails the export with one FileSystem error.
    SetRoots((folder_.Path() / "missing").string(), Output().string());
    EXPECT_FALSE(core_->ExportTake(&take, nullptr));
    EXPECT_EQ(ErrorsOf(*core_).size(), 1u);
    EXPECT_EQ(ErrorsOf(*core_)[0].category, "FileSystem");
    // The output root is not touched when an earlier check fails.
    EXPECT_FALSE(std::filesystem::exists(Output()));
    EXPECT_THAT(DriverCalls(), IsEmpty());
}

TEST_F(TakeExportTest, APathFormatWithoutPaddingExportsNothing)
{
    const take::Take take = WrittenTake({.id = kIdA});
    // A format without the #### padding cannot make an output config, which gives error 4 in the
    // Export category.
    SetRoots(Recordings().string(), Output().string(), "/<project>/<track>");
    const LineRecorder recorder;
    EXPECT_FALSE(core_->ExportTake(&take, nullptr));
    EXPECT_EQ(ErrorsOf(*core_),
              (std::vector<RecordedError>{{4, "Export", "failed to create a valid output context"}}));
    EXPECT_THAT(recorder.Records(), ::testing::Contains(LoggedLine{log::Level::Error, "OutputConfig::Create",
                                                                   "Padding specifier not found"}));
    EXPECT_THAT(DriverCalls(), IsEmpty());
    // The output root is made before the naming is looked at.
    EXPECT_TRUE(std::filesystem::is_directory(Output()));
}

TEST_F(TakeExportTest, AClimbingProjectWritesNothingOutsideTheOutputRoot)
{
    // Project "../../x", sequence ".." and camera "a/b" must each end up as a single folder name
    // inside the output root.
    const take::Take take =
        WrittenTake({.id = kIdA, .project = "../../x", .sequence = "..", .mediaSources = {"a/b"}});
    SetDriverWritesFiles(true);
    // The folder above the test's own is shared with everything else on the machine: only a folder that
    // the export made there counts.
    const std::filesystem::path aboveTheTest = folder_.Path().parent_path() / "x";
    const bool existedAbove = std::filesystem::exists(aboveTheTest);
    EXPECT_TRUE(core_->ExportTake(&take, nullptr));
    ASSERT_EQ(DriverCalls().size(), 1u);
    const auto files = FilesBelow(folder_.Path());
    std::vector<std::filesystem::path> written;
    std::ranges::copy_if(files, std::back_inserter(written),
                         [&](const auto& file) {
                             // The recording driver writes one "{}" file in a Camera folder; it is
                             // found among all files below the test folder.
                             return file.extension() == ".json" && file.parent_path().filename() == "Camera";
                         });
    ASSERT_EQ(written.size(), 1u);
    // The first element below the output root is the sanitised project, so nothing escaped upward.
    EXPECT_EQ(written[0].lexically_relative(Output()).begin()->string(), ".._.._x");
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "x"));
    EXPECT_EQ(std::filesystem::exists(aboveTheTest), existedAbove);
    // Root, then project, then sequence, then shot_take_camera_start, built from .._.._x, __ and
    // a_b and the 10000000 start.
    EXPECT_EQ(OutputPathOf(take), Output().string() + "/.._.._x/__/SH1_3_a_b_10000000");
}

TEST_F(TakeExportTest, PairsEachContextWithItsOwnId)
{
    WriteTakeFile(Recordings(), {.id = kIdA});
    WriteTakeFile(Recordings(), {.id = kIdB, .sessionId = 99});
    take::ContextCollection contexts;
    // Three contexts at hours 1, 2 and 3, paired with the ids by position.
    for (uint16_t hour : {1, 2, 3})
    {
        const take::Context context = ContextWith(Hours(hour, hour));
        contexts.Add(&context);
    }
    const char* ids[] = {"x", kIdB, kIdA};
    EXPECT_TRUE(core_->ExportTakesByIds(ids, 3, &contexts));
    // The unknown id "x" is skipped but still takes the first context, so B gets hour 2 and A gets
    // hour 3.
    EXPECT_THAT(TakeIdsOf(DriverCalls()), ElementsAre(kIdB, kIdA));
    ASSERT_EQ(DriverCalls().size(), 2u);
    EXPECT_EQ(DriverCalls()[0].contextRange, Hours(2, 2));
    EXPECT_EQ(DriverCalls()[1].contextRange, Hours(3, 3));

    DriverCalls().clear();
    const char* two[] = {kIdA, kIdB};
    // Two ids against three contexts are refused before anything is exported.
    EXPECT_FALSE(core_->ExportTakesByIds(two, 2, &contexts));
    EXPECT_EQ(ErrorsOf(*core_),
              (std::vector<RecordedError>{
                  {1, "Generic",
                   R"(invalid argument "size" because "it is not equal to the number of contexts")"}}));
    EXPECT_THAT(DriverCalls(), IsEmpty());
}

TEST_F(TakeExportTest, ExportsSelectedHashesWithoutContexts)
{
    const take::Take a = WrittenTake({.id = kIdA});
    WriteTakeFile(Recordings(), {.id = kIdB, .sessionId = 99});
    const take::TakeHash hashes[] = {a.GetHash()};
    // With false the listed hashes are excluded, so only B is exported; a null hash array is
    // refused whatever the flag.
    EXPECT_TRUE(core_->ExportTakesByHashes(hashes, 1, false, nullptr));
    EXPECT_THAT(TakeIdsOf(DriverCalls()), ElementsAre(kIdB));
    EXPECT_FALSE(core_->ExportTakesByHashes(nullptr, 1, true, nullptr));
    EXPECT_EQ(ErrorsOf(*core_), (std::vector<RecordedError>{
                                    {1, "Generic", R"(invalid argument "hashArray" because "it is null")"}}));
}

TEST_F(TakeExportTest, OutputPathNamesTheTakeFolderAndTouchesNothing)
{
    const take::Take take = WrittenTake({.id = kIdA});
    // The path stops at the take folder: <take_name> gives SH1_3_CamA, and the start gives
    // 10000000 from the take or 09000000 from the given range.
    EXPECT_EQ(OutputPathOf(take), Output().string() + "/P1/S1/SH1_3_CamA_10000000");
    EXPECT_EQ(OutputPathOf(take, Hours(9, 11)), Output().string() + "/P1/S1/SH1_3_CamA_09000000");
    EXPECT_FALSE(std::filesystem::exists(Output()));
    EXPECT_EQ(core_->ErrorCount(), 0u);

    // A format whose last element holds the track names the folder of the track files.
    SetRoots(Recordings().string(), Output().string(), "/<project>/<take_name>_<track>_####");
    EXPECT_EQ(OutputPathOf(take), Output().string() + "/P1");

    // No naming, nothing written; the buffer rule cuts long texts.
    SetRoots(Recordings().string(), Output().string(), "/<project>");
    // Without #### there is no output config, so the path is empty.
    EXPECT_EQ(OutputPathOf(take), "");
    SetRoots(Recordings().string(), Output().string());
    std::array<char, 5> small{'z', 'z', 'z', 'z', 'z'};
    const time::TimecodeRange range;
    core_->GetOutputPath(&take, &range, small.size(), small.data());
    // Five bytes hold four characters of the root and the terminator, overwriting the z's.
    EXPECT_EQ(std::string(small.data()), Output().string().substr(0, 4));
}

TEST_F(TakeExportTest, TakeNameUsesTheRawValues)
{
    const take::Take take = WrittenTake({.id = kIdA, .shot = "S1/x", .mediaSources = {"CamA"}});
    std::array<char, 260> buffer{};
    core_->GetTakeName(&take, buffer.size(), buffer.data());
    // The take name keeps the shot's slash; only path formatting sanitises values.
    EXPECT_STREQ(buffer.data(), "S1/x_3_CamA");

    SetRoots(Recordings().string(), Output().string());
    buffer.fill('z');
    core_->GetTakeName(nullptr, buffer.size(), buffer.data());
    // A null take leaves the buffer untouched.
    EXPECT_EQ(buffer[0], 'z');
}
} // namespace
} // namespace zu::dlvo
