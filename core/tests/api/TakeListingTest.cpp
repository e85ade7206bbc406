/*
 * Checks how the core lists takes from the take files in the recordings folder. GetTakes sorts
 * them by recording start, newest first. GetTakesByIds keeps the order of the id list, drops
 * unknown and repeated ids, and matches case exactly. GetTakesByHashes keeps or excludes the
 * listed hashes. Invalid roots and null or empty selections each leave one error and an empty
 * list.
 */
#include "TakeOperationsSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace zu::dlvo
{
namespace
{
using testing::CoreObjectFixture;
using ::testing::ElementsAre;
using testing::ErrorsOf;
using testing::IdsOf;
using ::testing::IsEmpty;
using testing::LineRecorder;
using testing::LoggedLine;
using testing::RecordedError;
using testing::TakeFile;
using ::testing::UnorderedElementsAre;
using testing::WriteTakeFile;

constexpr const char* kListedTakeIdA = "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0";
constexpr const char* kListedTakeIdB = "1b1c2d3e-4f50-6172-8394-a5b6c7d8e9f1";
constexpr const char* kListedTakeIdC = "2b1c2d3e-4f50-6172-8394-a5b6c7d8e9f2";

// True when any recorded line has exactly this message, whatever its level or source.
bool HasLine(const std::vector<LoggedLine>& lines, const std::string& message)
{
    return std::ranges::any_of(lines, [&](const LoggedLine& line) { return line.message == message; });
}

class TakeListingTest : public CoreObjectFixture
{
protected:
    // A at 10:00, B at 12:00, C at 11:00 of one day, in two sessions.
    void WriteThreeTakes()
    {
        WriteTakeFile(Recordings(),
                      {.id = kListedTakeIdA, .sessionId = 1, .recordedStart = "2024-03-05T10:00:00.000Z"});
        WriteTakeFile(Recordings(),
                      {.id = kListedTakeIdB, .sessionId = 2, .recordedStart = "2024-03-05T12:00:00.000Z"});
        WriteTakeFile(Recordings(),
                      {.id = kListedTakeIdC, .sessionId = 2, .recordedStart = "2024-03-05T11:00:00.000Z"});
    }

    // A take missing from the query fails the test and yields a default-constructed hash.
    take::TakeHash HashOf(const char* id)
    {
        const std::optional<take::Take> take = FindTake(id);
        EXPECT_TRUE(take.has_value()) << id;
        return take ? take->GetHash() : take::TakeHash{};
    }
};

TEST_F(TakeListingTest, ListsNewestRecordingFirst)
{
    WriteThreeTakes();
    const LineRecorder recorder;
    // B at 12:00, C at 11:00, A at 10:00: newest start first, not the order written or the
    // session.
    EXPECT_THAT(IdsOf(core_->GetTakes()), ElementsAre(kListedTakeIdB, kListedTakeIdC, kListedTakeIdA));
    EXPECT_EQ(core_->ErrorCount(), 0u);
    const auto lines = recorder.Records();
    EXPECT_TRUE(HasLine(lines, "Query retrieved 3 recorded Takes"));
    EXPECT_TRUE(HasLine(lines, "Searching for all recorded Takes at Harrowen root location: " +
                                   Recordings().string()));
}

TEST_F(TakeListingTest, EmptyRecordingsGiveAnEmptyListAndNoRecord)
{
    const LineRecorder recorder;
    EXPECT_THAT(IdsOf(core_->GetTakes()), IsEmpty());
    EXPECT_EQ(core_->ErrorCount(), 0u);
    // Even an empty result logs its count line and records no error.
    EXPECT_TRUE(HasLine(recorder.Records(), "Query retrieved 0 recorded Takes"));
}

TEST_F(TakeListingTest, BrokenAndStrayFilesAreLeftOut)
{
    WriteTakeFile(Recordings(), {.id = kListedTakeIdA});
    // A JSON file whose name is not a take id and a .json.bak copy sit in a Take folder of the
    // recordings tree, yet neither is listed.
    std::ofstream(Recordings() / "Demo" / "1234" / "Take" / "notes.json") << "{}";
    std::ofstream(Recordings() / "Demo" / "1234" / "Take" / (std::string(kListedTakeIdB) + ".json.bak"))
        << "{}";
    EXPECT_THAT(IdsOf(core_->GetTakes()), ElementsAre(kListedTakeIdA));
}

TEST_F(TakeListingTest, InvalidRecordingsRootsGiveOneRecordAndEmptyLists)
{
    const std::filesystem::path file = folder_.Path() / "a-file";
    std::ofstream(file) << "x";
    const char* ids[] = {kListedTakeIdA};
    const take::TakeHash hashes[] = {take::TakeHash{}};
    // A file, a missing folder and an unexpanded ${NAME} reference; after each of the three
    // queries the error list is that one FileSystem record.
    const std::vector<std::string> roots{file.string(), (folder_.Path() / "missing").string(),
                                         "${ZU_NOT_SET_ANYWHERE}/rec"};
    for (const std::string& root : roots)
    {
        SetRoots(root, Output().string());
        const std::vector<RecordedError> expected{
            {1, "FileSystem", "Harrowen root path is invalid (" + root + ")"}};
        EXPECT_THAT(IdsOf(core_->GetTakes()), IsEmpty());
        EXPECT_EQ(ErrorsOf(*core_), expected);
        EXPECT_THAT(IdsOf(core_->GetTakesByIds(ids, 1)), IsEmpty());
        EXPECT_EQ(ErrorsOf(*core_), expected);
        EXPECT_THAT(IdsOf(core_->GetTakesByHashes(hashes, 1, true)), IsEmpty());
        EXPECT_EQ(ErrorsOf(*core_), expected);
    }
}

TEST_F(TakeListingTest, SelectsByIdInListOrder)
{
    WriteThreeTakes();
    // Upper-case copy of A's id, to show that id matching is case-sensitive.
    std::string upper = kListedTakeIdA;
    std::ranges::transform(upper, upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    struct Case
    {
        std::vector<const char*> ids;
        std::vector<std::string> expected;
    };
    // Unknown ids are skipped without an error, a repeated id gives its take once, and the
    // upper-case id finds nothing.
    const std::vector<Case> cases{
        {{"x", kListedTakeIdB, kListedTakeIdA}, {kListedTakeIdB, kListedTakeIdA}},
        {{kListedTakeIdA, kListedTakeIdA}, {kListedTakeIdA}},
        {{upper.c_str()}, {}},
        {{"3b1c2d3e-4f50-6172-8394-a5b6c7d8e9f3"}, {}},
        {{"00000000-0000-0000-0000-000000000000", kListedTakeIdC}, {kListedTakeIdC}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IdsOf(core_->GetTakesByIds(c.ids.data(), c.ids.size())), c.expected);
        EXPECT_EQ(core_->ErrorCount(), 0u);
    }
}

TEST_F(TakeListingTest, RefusesMissingSelections)
{
    // Each refusal leaves one Generic record naming the argument and why it was refused.
    EXPECT_THAT(IdsOf(core_->GetTakesByIds(nullptr, 1)), IsEmpty());
    EXPECT_EQ(ErrorsOf(*core_), (std::vector<RecordedError>{
                                    {1, "Generic", R"(invalid argument "idArray" because "it is null")"}}));
    const char* ids[] = {kListedTakeIdA};
    EXPECT_THAT(IdsOf(core_->GetTakesByIds(ids, 0)), IsEmpty());
    EXPECT_EQ(ErrorsOf(*core_), (std::vector<RecordedError>{
                                    {1, "Generic", R"(invalid argument "size" because "it is zero")"}}));
    EXPECT_THAT(IdsOf(core_->GetTakesByHashes(nullptr, 1, true)), IsEmpty());
    EXPECT_EQ(ErrorsOf(*core_), (std::vector<RecordedError>{
                                    {1, "Generic", R"(invalid argument "hashArray" because "it is null")"}}));
}

TEST_F(TakeListingTest, SelectsByHash)
{
    WriteThreeTakes();
    // A hash matching none of the three takes.
    const take::TakeHash unknown{1, 2, 3};
    const take::TakeHash listed[] = {HashOf(kListedTakeIdC), unknown, HashOf(kListedTakeIdA),
                                     HashOf(kListedTakeIdC)};
    // Including keeps the hash list's order and drops both the unknown hash and the repeated C.
    EXPECT_THAT(IdsOf(core_->GetTakesByHashes(listed, 4, true)), ElementsAre(kListedTakeIdC, kListedTakeIdA));
    // Excluding keeps the query's order, which follows the directory listing: compare as sets.
    EXPECT_THAT(IdsOf(core_->GetTakesByHashes(listed, 4, false)), ElementsAre(kListedTakeIdB));
    const take::TakeHash none[] = {unknown};
    // Excluding only an unknown hash returns every take, and including only it returns none.
    EXPECT_THAT(IdsOf(core_->GetTakesByHashes(none, 1, false)),
                UnorderedElementsAre(kListedTakeIdA, kListedTakeIdB, kListedTakeIdC));
    EXPECT_THAT(IdsOf(core_->GetTakesByHashes(none, 1, true)), IsEmpty());
    EXPECT_EQ(core_->ErrorCount(), 0u);
}
} // namespace
} // namespace zu::dlvo
