/*
 * Tests the readers that build new values from JSON text. ReadJsonObject and ReadJsonArray demand
 * an object or an array root, and ReadJson without a target wraps either root in a new value. Each
 * JSON value becomes a member whose type follows the text's form, checked through the type names
 * the helpers report. A rejected root or a parse error returns null and logs one error.
 */
#include "JsonReadingSupport.h"

#include <gtest/gtest.h>

namespace zu::utility
{
namespace
{

using namespace zu::testing;
using zu::containers::IStringObject;
using zu::containers::ITypelessVectorObject;

TEST(ReadJsonObject, KeepsEveryValueInTheFormTheTextGivesIt)
{
    const auto compound = ReadJsonObject(R"({"b": true, "i": 5, "d": 2.5, "big": 3000000000, "s": "x",
        "o": {"n": 1}, "ia": [1, 2], "da": [1.0, 2.0], "m": [1, 2.5], "e": [], "z": null, "x/y": 1,
        "wide": [1, 3000000000]})");
    ASSERT_NE(compound, nullptr);
    // Whole numbers that fit int32 stay int32; 3000000000 does not, so "big" becomes a double and
    // "wide" a double vector. Arrays of all int32 or all double values get typed vectors, mixed
    // ones a typeless vector; an empty array and null carry no value and show as "void". The name
    // "x/y" yields a compound "x" holding "y".
    const std::pair<const char*, std::string> types[] = {
        {"b", "bool"},
        {"i", "int32_t"},
        {"d", "double"},
        {"big", "double"},
        {"s", "zu::containers::IStringObject"},
        {"o", "zu::containers::ICompoundObject"},
        {"o/n", "int32_t"},
        {"ia", "zu::containers::IInt32VectorObject"},
        {"da", "zu::containers::IDoubleVectorObject"},
        {"m", "zu::containers::ITypelessVectorObject"},
        {"e", "void"},
        {"z", "void"},
        {"x", "zu::containers::ICompoundObject"},
        {"x/y", "int32_t"},
        {"wide", "zu::containers::IDoubleVectorObject"},
    };
    for (const auto& [path, type] : types)
    {
        // Streaming the path into the failure message names the member that mismatched.
        EXPECT_EQ(TypeNameOf(*compound, path), type) << path;
    }
    EXPECT_TRUE(MemberAs<bool>(*compound, "b"));
    EXPECT_EQ(MemberAs<int32_t>(*compound, "i"), 5);
    EXPECT_EQ(MemberAs<double>(*compound, "big"), 3e9);
    EXPECT_EQ(MemberAs<std::string>(*compound, "s"), "x");
    EXPECT_EQ(MemberElements<int32_t>(*compound, "ia"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(MemberElements<double>(*compound, "wide"), (std::vector<double>{1, 3e9}));

    const auto mixed = Member(*compound, "m");
    const auto* list = zu::containers::GetObject<ITypelessVectorObject>(*mixed);
    ASSERT_EQ(list->Size(), 2u);
    const OwnedPtr<ISharedTypelessObject> second(list->At(1));
    EXPECT_EQ(zu::containers::Cast<double>(second.get()), 2.5);
}

TEST(ReadJsonObject, CutsTextsAtAnEscapedNul)
{
    const auto compound = ReadJsonObject(R"({"s": "a\u0000b", "k\u0000z": 1})");
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(MemberAs<std::string>(*compound, "s"), "a");
    EXPECT_EQ(MemberAs<int32_t>(*compound, "k"), 1);
}

TEST(ReadJsonObject, ReadsARepeatedNameIntoTheFirstMember)
{
    const auto compound = ReadJsonObject(R"({"a": 1, "a": 2, "o": {"a": 1, "a": 2}, "t": 1, "t": "7"})");
    ASSERT_NE(compound, nullptr);
    // At the top level the second "a" is read into the member the first created, so 2 wins.
    EXPECT_EQ(MemberAs<int32_t>(*compound, "a"), 2);
    // A nested object is built as a new value, where the first of two names stays.
    EXPECT_EQ(MemberAs<int32_t>(*compound, "o/a"), 1);
    // "t" keeps the int32 type of its first value, and the later "7" is converted into it.
    EXPECT_EQ(TypeNameOf(*compound, "t"), "int32_t");
    EXPECT_EQ(MemberAs<int32_t>(*compound, "t"), 7);
}

TEST(ReadJsonObject, NeedsAnObjectRoot)
{
    LogCapture recorder;
    EXPECT_EQ(ReadJsonObject("[1]"), nullptr);
    // The text stops after the colon, five characters in, which is the position the parse error
    // reports.
    EXPECT_EQ(ReadJsonObject("{\"a\":"), nullptr);
    EXPECT_EQ(
        recorder.Records(),
        (std::vector{ReadJsonError("Failed to read Json because the expected root object was not found"),
                     ReadJsonError("Parse error (code 3) at position 5 because \"Invalid value\"")}));
}

TEST(ReadJsonArray, ReadsAnArrayRoot)
{
    const auto list = ReadJsonArray(R"([1, "two", [3.5], {"four": 4}, null])");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Size(), 5u);
    const OwnedPtr<ISharedTypelessObject> text(list->At(1));
    EXPECT_EQ(zu::containers::Cast<std::string>(text.get()), "two");
    const OwnedPtr<ISharedTypelessObject> empty(list->At(4));
    // A null element becomes a value with no payload.
    EXPECT_EQ(empty->GetPayload(), nullptr);

    LogCapture recorder;
    EXPECT_EQ(ReadJsonArray("{}"), nullptr);
    EXPECT_EQ(recorder.Records(), std::vector{ReadJsonError(
                                      "Failed to read Json because the expected root array was not found")});
}

TEST(ReadJson, WrapsTheRootInANewUniqueValue)
{
    const auto object = ReadJson("{\"a\": 1}");
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->GetValueTypeInfo().name, "zu::containers::ICompoundObject");
    const auto array = ReadJson("[1, 2]");
    ASSERT_NE(array, nullptr);
    EXPECT_STREQ(array->GetValueTypeInfo().name, "zu::containers::ITypelessVectorObject");

    LogCapture recorder;
    EXPECT_EQ(ReadJson("5"), nullptr);
    EXPECT_EQ(ReadJson("\"text\""), nullptr);
    const auto rootError = ReadJsonError("Failed to read Json because the root was not a object or an array");
    // A number and a string root are both refused, each with the same error.
    EXPECT_EQ(recorder.Records(), (std::vector{rootError, rootError}));
}

TEST(ReadJson, ConvertsTheDeepestAcceptedNesting)
{
    // 254 objects and two arrays: exactly the deepest nesting the parser accepts.
    constexpr int kObjects = 254;
    std::string json;
    for (int i = 0; i < kObjects; ++i)
    {
        json += "{\"a\":";
    }
    json += "[1, [2.5, \"x\"]]" + std::string(kObjects, '}');
    const auto compound = ReadJsonObject(json);
    ASSERT_NE(compound, nullptr);
    // The path repeats "a" once per object, 254 names joined by "/", and ends at the outer array.
    std::string path = "a";
    for (int i = 1; i < kObjects; ++i)
    {
        path += "/a";
    }
    EXPECT_EQ(TypeNameOf(*compound, path.c_str()), "zu::containers::ITypelessVectorObject");
    // Merging the same text walks every level of existing members.
    EXPECT_TRUE(ReadJson(json, compound.get()));
}

} // namespace
} // namespace zu::utility
