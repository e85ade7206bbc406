// A value that cannot be read into the member it meets is a read error of its document, never an
// exception out of the reader.
#include "JsonReadingSupport.h"

#include <gtest/gtest.h>

namespace zu::testing
{
namespace
{

struct UnreadableCase
{
    const char* name;
    const char* text;
    const char* message;
};

class JsonUnreadableValueTest : public ::testing::TestWithParam<UnreadableCase>
{
};

// The second value of a member given twice is read into the member the first one created.
TEST_P(JsonUnreadableValueTest, FailsTheNewObjectWithOneErrorLine)
{
    LogCapture log;
    EXPECT_EQ(nullptr, zu::utility::ReadJsonObject(GetParam().text));
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{std::string("ERROR : zu::utility::ReadJson : ") + GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(
    MemberTwice, JsonUnreadableValueTest,
    ::testing::Values(UnreadableCase{"DoubleThenText", R"({"framerate": 25.0, "framerate": "fast"})",
                                     R"(Json value "framerate" is not compatible with type "double")"},
                      UnreadableCase{"IntegerThenText", R"({"session_id": 1234, "session_id": "x"})",
                                     R"(Json value "session_id" is not compatible with type "int32_t")"},
                      UnreadableCase{"BoolThenText", R"({"x": true, "x": "maybe"})",
                                     R"(Json value "x" is not compatible with type "bool")"}),
    [](const auto& info) { return std::string(info.param.name); });

// Inside a member the reader creates, a name given twice keeps its first value: nothing is read twice.
TEST(JsonUnreadableValue, NestedMemberTwiceKeepsTheFirst)
{
    LogCapture log;
    const auto object = zu::utility::ReadJsonObject(R"({"start": {"hours": 1, "hours": "ten"}})");
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(MemberAs<int32_t>(*object, "start/hours"), 1);
}

TEST(JsonUnreadableValue, LaterMembersAreStillRead)
{
    OwnedPtr<ICompoundObject> target(ZuCompoundObjectAllocator());
    SetMember(*target, "a", MakePlainValue<int32_t>(1));
    SetMember(*target, "b", MakePlainValue<int32_t>(1));
    LogCapture log;
    EXPECT_FALSE(zu::utility::ReadJson(R"({"a": "abc", "b": 2})", target.get()));
    EXPECT_EQ(MemberAs<int32_t>(*target, "a"), 1);
    EXPECT_EQ(MemberAs<int32_t>(*target, "b"), 2);
}

} // namespace
} // namespace zu::testing
