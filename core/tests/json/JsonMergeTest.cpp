/*
 * Tests ReadJson(text, target), which merges JSON into an existing compound or list. Members the
 * text lacks are kept and warned about. Members it has are converted into the member's current
 * type, and names not yet present are added in the form the text gives. A value that cannot be
 * converted logs an error naming its path with "::" and makes the call return false, yet the rest
 * of the text is still read; a parse failure or a wrong root leaves the target untouched.
 * LogCapture collects the records each test compares.
 */
#include "JsonReadingSupport.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace zu::utility
{
namespace
{

using namespace zu::testing;
using namespace zu::containers;

class JsonMergeTest : public ::testing::Test
{
protected:
    OwnedPtr<ICompoundObject> target = NewCompound();
};

TEST_F(JsonMergeTest, MissingMembersAreKeptAndReportedInByteOrder)
{
    SetMember(*target, "b", MakePlainValue<int32_t>(2));
    // Set in the order b, a, yet the warnings come sorted by name: a before b. Warnings alone keep
    // the result true.
    SetMember(*target, "a", MakePlainValue<int32_t>(1));
    LogCapture recorder;
    EXPECT_TRUE(ReadJson("{}", target.get()));
    EXPECT_EQ(recorder.Records(), (std::vector{ReadJsonWarning("Failed to find and load property \"a\""),
                                               ReadJsonWarning("Failed to find and load property \"b\"")}));
    EXPECT_EQ(MemberAs<int32_t>(*target, "a"), 1);
}

TEST_F(JsonMergeTest, ExistingMembersKeepTheirType)
{
    SetMember(*target, "text", MakeObjectValue(MakeStringObject("old")));
    SetMember(*target, "real", MakePlainValue<double>(0));
    SetMember(*target, "flag", MakePlainValue<bool>(false));
    // The number 5 becomes the string "5" and the double 5.0, and the text "true" becomes true;
    // "added" did not exist and is created as a double vector from [1.5].
    EXPECT_TRUE(ReadJson(R"({"text": 5, "real": 5, "flag": "true", "added": [1.5]})", target.get()));
    EXPECT_EQ(TypeNameOf(*target, "text"), "zu::containers::IStringObject");
    EXPECT_EQ(MemberAs<std::string>(*target, "text"), "5");
    EXPECT_EQ(TypeNameOf(*target, "real"), "double");
    EXPECT_EQ(MemberAs<double>(*target, "real"), 5.0);
    EXPECT_TRUE(MemberAs<bool>(*target, "flag"));
    EXPECT_EQ(TypeNameOf(*target, "added"), "zu::containers::IDoubleVectorObject");
}

TEST_F(JsonMergeTest, SixtyFourBitMembersKeepEveryDigit)
{
    SetMember(*target, "signed", MakePlainValue<int64_t>(0));
    SetMember(*target, "unsigned", MakePlainValue<uint64_t>(0));
    SetMember(*target, "fraction", MakePlainValue<int64_t>(0));
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, and 18446744073709551615
    // is the largest uint64_t; both must arrive unchanged, and an int64 member must accept 2.0 as
    // 2.
    EXPECT_TRUE(ReadJson(
        R"({"signed": -9007199254740993, "unsigned": 18446744073709551615, "fraction": 2.0})", target.get()));
    EXPECT_EQ(MemberAs<int64_t>(*target, "signed"), -9007199254740993);
    EXPECT_EQ(MemberAs<uint64_t>(*target, "unsigned"), 18446744073709551615u);
    EXPECT_EQ(MemberAs<int64_t>(*target, "fraction"), 2);
}

TEST_F(JsonMergeTest, IncompatibleValuesFailButTheRestIsRead)
{
    SetMember(*target, "a", MakeObjectValue(OwnedPtr<ICompoundObject>(ZuCompoundObjectAllocator())));
    SetMember(*target, "b", MakePlainValue<int32_t>(0));
    SetMember(*target, "c", MakePlainValue<int32_t>(0));
    LogCapture recorder;
    // "a" is a compound given a number and "b" an int32 given an array; both fail, but "c" after
    // them still gets 9.
    EXPECT_FALSE(ReadJson(R"({"a": 5, "b": [1], "c": 9})", target.get()));
    EXPECT_EQ(MemberAs<int32_t>(*target, "c"), 9);
    EXPECT_EQ(
        recorder.Records(),
        (std::vector{
            ReadJsonError(R"(Json value "a" is not compatible with type "zu::containers::ICompoundObject")"),
            ReadJsonError(R"(Json value "b" is not compatible with type "int32_t")")}));
}

TEST_F(JsonMergeTest, NestedCompoundsAreMergedAndNamedByPath)
{
    auto inner = NewCompound();
    SetMember(*inner, "m", MakePlainValue<int32_t>(0));
    SetMember(*target, "n", MakeObjectValue(std::move(inner)));
    // true read into an int32 member gives 1.
    EXPECT_TRUE(ReadJson(R"({"n": {"m": true}})", target.get()));
    EXPECT_EQ(MemberAs<int32_t>(*target, "n/m"), 1);

    LogCapture recorder;
    EXPECT_FALSE(ReadJson(R"({"n": {"m": {}}})", target.get()));
    // The log joins levels with "::", while the test helpers take "/".
    EXPECT_EQ(recorder.Records(),
              std::vector{ReadJsonError(R"(Json value "n::m" is not compatible with type "int32_t")")});
}

TEST_F(JsonMergeTest, UnconvertibleTextIsAnIncompatibleValue)
{
    SetMember(*target, "a", MakePlainValue<int32_t>(3));
    LogCapture recorder;
    // "abc" has no int32 value, so the member keeps 3.
    EXPECT_FALSE(ReadJson(R"({"a": "abc"})", target.get()));
    EXPECT_EQ(MemberAs<int32_t>(*target, "a"), 3);
    EXPECT_EQ(recorder.Records(),
              std::vector{ReadJsonError(R"(Json value "a" is not compatible with type "int32_t")")});
}

TEST_F(JsonMergeTest, ValuesWithoutReadOperationAreNotSupported)
{
    const OwnedPtr<ISharedTypelessObject> empty(ZuSharedTypelessObjectAllocator());
    // A typeless object holding nothing reports type "void", and merging into it fails with the
    // not-supported error.
    target->Set("v", empty.get(), true);
    LogCapture recorder;
    EXPECT_FALSE(ReadJson(R"({"v": 1})", target.get()));
    EXPECT_EQ(recorder.Records(), std::vector{ReadJsonError("Type \"void\" is not supported")});
}

TEST_F(JsonMergeTest, TheTargetIsTouchedOnlyAfterACompleteParse)
{
    SetMember(*target, "a", MakePlainValue<int32_t>(1));
    LogCapture recorder;
    // Text cut off after a comma: parsing fails before any member is written, so "a" stays 1 and
    // "b" is never added.
    EXPECT_FALSE(ReadJson(R"({"a": 7, "b": 1,)", target.get()));
    EXPECT_EQ(MemberAs<int32_t>(*target, "a"), 1);
    EXPECT_FALSE(target->Has("b"));
    // A null target and an array root for a compound target both return false; only the last
    // record, from the array root, is checked.
    EXPECT_FALSE(ReadJson("{}", static_cast<ICompoundObject*>(nullptr)));
    EXPECT_FALSE(ReadJson("[]", target.get()));
    EXPECT_EQ(recorder.Records().back(),
              ReadJsonError("Failed to read Json because the expected root object was not found"));
}

TEST_F(JsonMergeTest, ListsReportElementsTheTextLacks)
{
    const auto three = ReadJsonArray("[0, \"x\", 0]");
    const auto two = ReadJsonArray("[0, \"x\"]");
    LogCapture recorder;
    // The three-element list gets one value, so indices 1 and 2 are reported as a range; the
    // two-element list misses only index 1 and gets the singular message. Elements the text lacks
    // keep their values and the size stays 3.
    EXPECT_TRUE(ReadJson("[5]", three.get()));
    EXPECT_TRUE(ReadJson("[6]", two.get()));
    EXPECT_EQ(recorder.Records(),
              (std::vector{ReadJsonWarning("Failed to find and load array indices in range [1, 2]"),
                           ReadJsonWarning("Failed to find and load array index 1")}));
    const OwnedPtr<ISharedTypelessObject> first(three->At(0));
    EXPECT_EQ(Cast<int32_t>(first.get()), 5);
    EXPECT_EQ(three->Size(), 3u);
}

TEST_F(JsonMergeTest, ListMembersReadInPlaceAndGrow)
{
    // An array root is read element by element into a list of int32 values.
    auto list = ReadJsonArray("[0, 0, 0]");
    auto inner = NewCompound();
    SetMember(*inner, "inner", MakeObjectValue(std::move(list)));
    SetMember(*target, "outer", MakeObjectValue(std::move(inner)));

    LogCapture recorder;
    // "2" is converted into the existing int32 element, {} fails at index 2, and 4.5 lies past the
    // three elements, so it is appended as a double and the list grows to 4.
    EXPECT_FALSE(ReadJson(R"({"outer": {"inner": [1, "2", {}, 4.5]}})", target.get()));
    EXPECT_EQ(recorder.Records(),
              std::vector{
                  ReadJsonError(R"(Json value "outer::inner::[2]" is not compatible with type "int32_t")")});
    const auto member = Member(*target, "outer/inner");
    const auto* elements = GetObject<ITypelessVectorObject>(*member);
    ASSERT_EQ(elements->Size(), 4u);
    const OwnedPtr<ISharedTypelessObject> second(elements->At(1));
    EXPECT_EQ(Cast<int32_t>(second.get()), 2);
    const OwnedPtr<ISharedTypelessObject> appended(elements->At(3));
    EXPECT_EQ(Cast<double>(appended.get()), 4.5);
}

TEST_F(JsonMergeTest, EmptyArrayLeavesAVectorAsItWas)
{
    OwnedPtr<IInt32VectorObject> vector(ZuInt32VectorObjectAllocator());
    vector->PushBack(7);
    SetMember(*target, "v", MakeObjectValue(std::move(vector)));
    LogCapture recorder;
    // An empty array does not clear an int32 vector: the call fails and the vector keeps 7.
    EXPECT_FALSE(ReadJson(R"({"v": []})", target.get()));
    EXPECT_EQ(MemberElements<int32_t>(*target, "v"), std::vector<int32_t>{7});
    EXPECT_EQ(recorder.Records(),
              std::vector{ReadJsonError(
                  R"(Json value "v" is not compatible with type "zu::containers::IInt32VectorObject")")});
}

// Runs the vector test once for each element type listed below.
template <class E>
class JsonVectorMemberTest : public ::testing::Test
{
};

using VectorElementTypes =
    ::testing::Types<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double>;
TYPED_TEST_SUITE(JsonVectorMemberTest, VectorElementTypes);

TYPED_TEST(JsonVectorMemberTest, ReplacesTheElementsAndKeepsTheType)
{
    using E = TypeParam;
    auto target = NewCompound();
    OwnedPtr<ITypedVectorObject<E>> vector(NewTypedVector<E>());
    vector->PushBack(E(9));
    const std::string typeName = TypeInfoOf<ITypedVectorObject<E>>().name;
    SetMember(*target, "v", MakeObjectValue(std::move(vector)));

    // Each value fits all ten element types, 100 included for int8_t; the existing 9 is replaced,
    // not kept, and the member's type name stays the same.
    EXPECT_TRUE(ReadJson(R"({"v": [1, 2, 100]})", target.get()));
    EXPECT_EQ(TypeNameOf(*target, "v"), typeName);
    const auto member = Member(*target, "v");
    const auto* stored = GetObject<ITypedVectorObject<E>>(*member);
    ASSERT_EQ(stored->Size(), 3u);
    EXPECT_EQ(stored->Get(2), E(100));
}

} // namespace
} // namespace zu::utility
