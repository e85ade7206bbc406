// A full list reporter: records of lost samples outlast the others, and those it must leave out are
// counted in one record, so that the list always tells of lost samples.
#include "error/ErrorListTrim.h"
#include "error/ErrorReporters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace zu::error;

// The three makers differ only in value and category: kSamplesLost and kSharedFrameLabel under
// ExportCategory both count as lost samples, while kFailed under GenericCategory does not.
Error Ordinary(const std::string& text)
{
    return Error(value::kFailed, GenericCategory, text);
}

Error Lost(const std::string& text)
{
    return Error(value::kSamplesLost, ExportCategory, text);
}

Error SharedLabel(const std::string& text)
{
    return Error(value::kSharedFrameLabel, ExportCategory, text);
}

// Text of the counting record when the count is above one; the counting-record test below shows
// the singular wording for a count of one.
std::string LeftOut(int count)
{
    return std::to_string(count) +
           " more records of lost samples were left out of this list; the log holds them all";
}

struct TrimCase
{
    const char* name;
    std::vector<Error> reports;
    std::vector<std::string> kept;
};

std::vector<std::string> KeptMessages(const ErrorListReporter& list)
{
    std::vector<std::string> messages;
    for (const auto& [key, entry] : list.GetErrors())
        messages.push_back(entry.message.value_or("<none>"));
    return messages;
}

TEST(ListTrimTest, AFullListKeepsRecordsOfLostSamplesAheadOfOthers)
{
    // Every case runs with capacity 4. In the second case, o4 arrives while the list holds L1, o1,
    // o2 and o3, so the oldest ordinary record o1 goes; o5 then pushes out o2, leaving L1, o3, o4
    // and o5.
    const std::vector<TrimCase> cases = {
        {"only ordinary records: the newest stay",
         {Ordinary("o1"), Ordinary("o2"), Ordinary("o3"), Ordinary("o4"), Ordinary("o5")},
         {"o2", "o3", "o4", "o5"}},
        {"a lost-samples record outlasts newer ordinary ones",
         {Lost("L1"), Ordinary("o1"), Ordinary("o2"), Ordinary("o3"), Ordinary("o4"), Ordinary("o5")},
         {"L1", "o3", "o4", "o5"}},
        {"a shared frame label is a lost sample too",
         {SharedLabel("S1"), Ordinary("o1"), Ordinary("o2"), Ordinary("o3"), Ordinary("o4")},
         {"S1", "o2", "o3", "o4"}},
        {"value 8 of another category is ordinary",
         {Error(value::kSamplesLost, GenericCategory, "g1"), Ordinary("o1"), Ordinary("o2"), Ordinary("o3"),
          Ordinary("o4")},
         {"o1", "o2", "o3", "o4"}},
        {"a list full of lost samples drops a new ordinary record",
         {Ordinary("o1"), Lost("L1"), Lost("L2"), Lost("L3"), Lost("L4"), Ordinary("o2")},
         {"L1", "L2", "L3", "L4"}},
        {"lost samples beyond the capacity are counted in place of the oldest",
         {Lost("L1"), Lost("L2"), Lost("L3"), Lost("L4"), Lost("L5")},
         {LeftOut(2), "L3", "L4", "L5"}},
        {"the count grows with every record left out",
         {Lost("L1"), Ordinary("o1"), Lost("L2"), Lost("L3"), Lost("L4"), Lost("L5"), Lost("L6"),
          Ordinary("o2"), Lost("L7")},
         {LeftOut(4), "L5", "L6", "L7"}},
    };
    // In the last case L1 to L4 are left out and counted, while o1 and o2 are dropped without
    // being counted, so the counting record says 4 and sits in the oldest slot ahead of L5 to L7.
    for (const TrimCase& c : cases)
    {
        // Each case gets a fresh list, so no case sees another's records or count. The
        // kSamplesLost case under GenericCategory shows that a record counts as lost samples only
        // when its category matches too.
        auto list = ErrorListReporter::Create();
        list->SetMaxErrors(4);
        for (const Error& report : c.reports)
            list->Report(report);
        EXPECT_EQ(KeptMessages(*list), c.kept) << c.name;
    }
}

TEST(ListTrimTest, TheCountingRecordIsALostSamplesRecordOfTheExport)
{
    auto list = ErrorListReporter::Create();
    list->SetMaxErrors(2);
    for (const char* text : {"L1", "L2", "L3"})
        list->Report(Lost(text));
    // Capacity 2 with three lost records: L1 and L2 are left out, the counting record takes the
    // oldest slot, and L3 takes the other.
    const ReportedError counting = list->GetOldestError();
    EXPECT_EQ(static_cast<const Error&>(counting), Lost(LeftOut(2)));
    EXPECT_TRUE(TellsOfLostSamples(counting));
    EXPECT_EQ(MakeLeftOutLostSamplesRecord(1).message,
              "1 more record of lost samples was left out of this list; the log holds them all");
}

TEST(ListTrimTest, ANewOperationCountsAfresh)
{
    auto list = ErrorListReporter::Create();
    list->SetMaxErrors(2);
    for (int operation = 0; operation < 2; ++operation)
    {
        // Each pass opens an outermost scope, which empties the list, so the second pass counts
        // from zero again and ends with the same two entries.
        ScopedErrorReporter scope(list);
        for (const char* text : {"L1", "L2", "L3"})
            Report(Lost(text));
        EXPECT_EQ(KeptMessages(*list), (std::vector<std::string>{LeftOut(2), "L3"})) << operation;
    }
    // Dropping the capacity to zero empties the list and, as the reports after it show, also
    // restarts the left-out count.
    list->SetMaxErrors(0);
    EXPECT_FALSE(list->HasErrors());
    list->SetMaxErrors(2);
    for (const char* text : {"L1", "L2", "L3"})
        list->Report(Lost(text));
    EXPECT_EQ(KeptMessages(*list), (std::vector<std::string>{LeftOut(2), "L3"}));
}

} // namespace
