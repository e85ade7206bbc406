/*
 * Checks the status compound that CreateDefaultStatus builds and the default slate behind it. A
 * parameterised test walks each slash-separated topic path and compares the stored value's type
 * name and, where it has one, its text. The other status tests read the values that have no text
 * form, the two top-level groups, and the slate compound field by field. The last tests cover
 * DefaultSlateProvider: its default fields, NextTake counting up in place, and FormatSlateDate
 * turning a time into a zero-filled UTC day.
 */
#include "app/DefaultSlate.h"
#include "app/StatusValues.h"
#include "containers/Cast.h"
#include "containers/CompoundReaders.h"
#include "take/ReadTake.h"
#include "take/Take.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

namespace zu::dlvo::app
{
namespace
{
using containers::ICompoundObject;
using containers::ISharedTypelessObject;
using utility::OwnedPtr;

OwnedPtr<ISharedTypelessObject> Member(const ICompoundObject& compound, const char* path)
{
    // Wraps the raw result of Get in an OwnedPtr, so each lookup is released when the returned
    // value goes out of scope.
    return OwnedPtr<ISharedTypelessObject>(compound.Get(path));
}

std::string TypeNameAt(const ICompoundObject& compound, const char* path)
{
    const auto value = Member(compound, path);
    // A missing topic yields the text "<missing>", so the type comparison fails with a readable
    // value instead of dereferencing null.
    return value != nullptr ? value->GetValueTypeInfo().name : "<missing>";
}

std::string TextAt(const ICompoundObject& compound, const char* path)
{
    return containers::Cast<std::string>(Member(compound, path).get());
}

// One row of the parameterised test: the topic's path, the type name its value must report, and
// optionally its text.
struct DefaultTopic
{
    const char* topic;
    const char* typeName;
    // The value's text form; null where the value has none.
    const char* text;
};

class DefaultStatusTopicTest : public ::testing::TestWithParam<DefaultTopic>
{
};

TEST_P(DefaultStatusTopicTest, HoldsItsDefault)
{
    const OwnedPtr<ICompoundObject> status = CreateDefaultStatus();
    const DefaultTopic& expected = GetParam();
    EXPECT_EQ(TypeNameAt(*status, expected.topic), expected.typeName);
    // Rows with null text are checked by type only. With text, for example,
    // "harrowen/remainingDiskSpace" must report uint64_t and read back as "0".
    if (expected.text != nullptr)
    {
        EXPECT_EQ(TextAt(*status, expected.topic), expected.text);
    }
}

// One instance per topic. The bool, double, ProcessState, take and compound topics carry no text
// here and are checked by value in the tests below.
INSTANTIATE_TEST_SUITE_P(
    AllTopics, DefaultStatusTopicTest,
    ::testing::Values(DefaultTopic{"harrowen/sources", "zu::containers::ICompoundObject", nullptr},
                      DefaultTopic{"harrowen/state/isRecording", "bool", nullptr},
                      DefaultTopic{"harrowen/remainingDiskSpace", "uint64_t", "0"},
                      DefaultTopic{"harrowen/occupiedDiskSpace", "uint64_t", "0"},
                      DefaultTopic{"harrowen/remainingRecordingTime", "double", nullptr},
                      DefaultTopic{"harrowen/bandwidth", "uint64_t", "0"},
                      DefaultTopic{"harrowen/recording/id", "zu::containers::IStringObject",
                                   "00000000-0000-0000-0000-000000000000"},
                      DefaultTopic{"harrowen/recording/take", "zu::dlvo::take::Take", nullptr},
                      DefaultTopic{"restAPI/slate/camera", "zu::containers::IStringObject", "A"},
                      DefaultTopic{"restAPI/slate/clipName", "zu::containers::IStringObject", ""},
                      DefaultTopic{"restAPI/slate/detectClipNameSource", "bool", nullptr},
                      DefaultTopic{"restAPI/slate/slate", "zu::containers::ICompoundObject", nullptr},
                      DefaultTopic{"harrowen/backup/state", "zu::dlvo::app::ProcessState", nullptr},
                      DefaultTopic{"harrowen/backup/progress", "double", nullptr},
                      DefaultTopic{"harrowen/backup/error/message", "zu::containers::IStringObject", ""},
                      DefaultTopic{"harrowen/backup/target", "zu::containers::IStringObject", ""},
                      DefaultTopic{"harrowen/cleanup/state", "zu::dlvo::app::ProcessState", nullptr},
                      DefaultTopic{"harrowen/cleanup/progress", "double", nullptr},
                      DefaultTopic{"harrowen/cleanup/error/message", "zu::containers::IStringObject", ""}));

TEST(DefaultStatusTest, FormsTheTwoGroups)
{
    const OwnedPtr<ICompoundObject> status = CreateDefaultStatus();
    // The expected names are in alphabetical order. So are the slate's names further down, which
    // do not follow the order the slate constructor takes its fields.
    EXPECT_EQ(containers::GetNames(*status), (std::vector<std::string>{"harrowen", "restAPI"}));
}

TEST(DefaultStatusTest, PlainDefaultsHaveTheirValues)
{
    const OwnedPtr<ICompoundObject> status = CreateDefaultStatus();
    EXPECT_FALSE(containers::Cast<bool>(Member(*status, "harrowen/state/isRecording").get()));
    EXPECT_TRUE(containers::Cast<bool>(Member(*status, "restAPI/slate/detectClipNameSource").get()));
    EXPECT_EQ(containers::Cast<double>(Member(*status, "harrowen/remainingRecordingTime").get()), 0.0);
    for (const char* topic : {"harrowen/backup/state", "harrowen/cleanup/state"})
    {
        const auto state = Member(*status, topic);
        ASSERT_NE(state->GetPayload(), nullptr);
        ProcessState stored{};
        // ProcessState is read by copying the payload's raw bytes, which needs the stored payload
        // to hold at least sizeof(ProcessState). The numeric check pins Idle at 3, so reordering
        // the enum fails here.
        std::memcpy(&stored, state->GetPayload()->GetData(), sizeof(stored));
        EXPECT_EQ(stored, ProcessState::Idle) << topic;
        EXPECT_EQ(static_cast<std::int32_t>(stored), 3);
    }
}

TEST(DefaultStatusTest, RecordingTakeIsADefaultTake)
{
    const OwnedPtr<ICompoundObject> status = CreateDefaultStatus();
    const auto value = Member(*status, "harrowen/recording/take");
    const auto* take = take::HeldObjectOf<take::ITake>(value.get());
    ASSERT_NE(take, nullptr);
    const take::Take expected;
    // Equality with a default-constructed Take, together with the nil id, pins the whole default
    // take and not just its id.
    EXPECT_TRUE(take->Equals(&expected));
    EXPECT_STREQ(take->GetId(), take::Take::kNilId);
}

TEST(DefaultStatusTest, SlateGroupHoldsTheDefaultSlate)
{
    const OwnedPtr<ICompoundObject> status = CreateDefaultStatus();
    EXPECT_EQ(TextAt(*status, "restAPI/slate/slate/project"), "Gallomir Orbalune Project");
    EXPECT_EQ(TextAt(*status, "restAPI/slate/slate/user_comment"), "Default User Comment");
    EXPECT_EQ(TypeNameAt(*status, "restAPI/slate/slate/take_number"), "uint32_t");
    // take_number is stored as uint32_t; reading it as int64_t relies on Cast converting between
    // integer types.
    EXPECT_EQ(containers::Cast<std::int64_t>(Member(*status, "restAPI/slate/slate/take_number").get()), 1);
}

TEST(DefaultSlateTest, HoldsEveryFieldOfTheSlateUnderItsName)
{
    // The arguments map to the fields as project P, episode E, sequence Q, shot S, take number 42,
    // then date, company C, show W, author A and user comment U; the texts list below checks this
    // mapping.
    const take::Slate slate("P", "E", "Q", "S", 42, "01/02/2003", "C", "W", "A", "U");
    const OwnedPtr<ICompoundObject> compound = CreateDefaultSlate(slate);
    EXPECT_EQ(containers::GetNames(*compound),
              (std::vector<std::string>{"author", "company", "date", "episode", "project", "sequence", "shot",
                                        "show", "take_number", "user_comment"}));
    const std::vector<std::pair<const char*, const char*>> texts{
        {"project", "P"}, {"episode", "E"}, {"sequence", "Q"}, {"shot", "S"},        {"date", "01/02/2003"},
        {"company", "C"}, {"show", "W"},    {"author", "A"},   {"user_comment", "U"}};
    for (const auto& [key, text] : texts)
    {
        EXPECT_EQ(TypeNameAt(*compound, key), "zu::containers::IStringObject") << key;
        EXPECT_EQ(TextAt(*compound, key), text) << key;
    }
    // Only take_number is numeric; every other field is stored as a string object.
    EXPECT_EQ(TypeNameAt(*compound, "take_number"), "uint32_t");
    EXPECT_EQ(containers::Cast<std::int64_t>(Member(*compound, "take_number").get()), 42);
}

TEST(DefaultSlateProviderTest, StartsWithTheDefaultSlateOfToday)
{
    // The date is sampled before and after constructing the provider, so a construction that
    // crosses midnight still matches one of the two.
    const std::string before = take::FormatSlateDate(std::time(nullptr));
    take::DefaultSlateProvider provider;
    const std::string after = take::FormatSlateDate(std::time(nullptr));
    const take::Slate slate = provider.GetSlate();

    EXPECT_STREQ(slate.GetProject(), "Gallomir Orbalune Project");
    EXPECT_STREQ(slate.GetEpisode(), "0");
    EXPECT_STREQ(slate.GetSequence(), "Default Sequence");
    EXPECT_STREQ(slate.GetShot(), "Default Shot");
    EXPECT_EQ(slate.GetTakeNumber(), 1);
    EXPECT_THAT(std::string(slate.GetDate()), ::testing::AnyOf(before, after));
    EXPECT_STREQ(slate.GetCompany(), "Default FilmStudio");
    EXPECT_STREQ(slate.GetShow(), "Default Show");
    EXPECT_STREQ(slate.GetAuthor(), "Default Operator");
    EXPECT_STREQ(slate.GetUserComment(), "Default User Comment");
}

TEST(DefaultSlateProviderTest, NextTakeCountsUpAndCopiesStayAsTheyWere)
{
    take::DefaultSlateProvider provider;
    const take::Slate first = provider.GetSlate();
    // NextTake returns a reference to the provider's own slate, so current sees the later
    // increment to 3, while first, a copy, stays at 1.
    const take::Slate& current = provider.NextTake();
    EXPECT_EQ(current.GetTakeNumber(), 2);
    EXPECT_EQ(provider.NextTake().GetTakeNumber(), 3);
    EXPECT_EQ(current.GetTakeNumber(), 3);
    EXPECT_EQ(provider.GetSlate().GetTakeNumber(), 3);
    EXPECT_EQ(first.GetTakeNumber(), 1);
}

TEST(DefaultSlateProviderTest, DateIsTheUtcDayZeroFilled)
{
    // The 22:13 case falls on the next day in any zone at least two hours ahead of UTC, so
    // formatting in local time would fail there. The negative times reach before 1970.
    const std::vector<std::pair<std::time_t, const char*>> cases{
        {0, "01/01/1970"},
        {1700000000, "14/11/2023"},    // 22:13 UTC
        {1704067199, "31/12/2023"},    // the last second of the year
        {-30610224000, "01/01/1000"},  // a year of four digits at the lower end
        {-62135596800, "01/01/0001"}}; // a year that needs filling
    for (const auto& [time, expected] : cases)
    {
        EXPECT_EQ(take::FormatSlateDate(time), expected) << time;
    }
}
} // namespace
} // namespace zu::dlvo::app
