/*
 * Builds compounds of every value kind with local helpers and checks the exact text WriteJson
 * produces. The expected text lists members in byte order of their names whatever the insertion
 * order, indents by four spaces and writes null for a shared value without payload. It writes
 * doubles with a decimal point or exponent, floats by their double value, and 8-bit vectors as
 * signed. A value with no JSON form, such as a pointer, must throw std::runtime_error naming its
 * type after the open levels are closed. A non-finite number must throw std::logic_error whichever
 * way ThrowOnJsonAssertion is set. The remaining tests call the lower-level writers on a caller's
 * JsonStreamWriter.
 */
#include "json/WriteJson.h"
#include "containers/PlainTypeNames.h"
#include "containers/StringObjectFromText.h"
#include "json/JsonAssertion.h"

#include "zu/containers/Containers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace zu::containers;
using zu::utility::OwnedPtr;
using zu::utility::TypeInfoOf;

using SharedValue = OwnedPtr<ISharedTypelessObject>;

// Sizes other than 1, 2 or 4 take the 8-byte storage, e.g. a double or a pointer on a 64-bit
// build.
IUniqueTypelessObject* TrivialOfSize(std::size_t size)
{
    switch (size)
    {
    case 1:
        return ZuUniqueTypelessTrivialObjectAllocator_1();
    case 2:
        return ZuUniqueTypelessTrivialObjectAllocator_2();
    case 4:
        return ZuUniqueTypelessTrivialObjectAllocator_4();
    default:
        return ZuUniqueTypelessTrivialObjectAllocator_8();
    }
}

SharedValue Share(OwnedPtr<IUniqueTypelessObject> unique)
{
    SharedValue shared(ZuSharedTypelessObjectAllocator());
    // The unique value moves into the payload; the argument is left null.
    shared->SetPayload(unique.release());
    return shared;
}

template <class T>
OwnedPtr<IUniqueTypelessObject> UniquePlain(T value)
{
    // Copies sizeof(T) bytes and labels them with T's record. This also builds pointer values,
    // e.g. a null int32_t* labelled with the int32_t* record.
    OwnedPtr<IUniqueTypelessObject> unique(TrivialOfSize(sizeof(T)));
    std::memcpy(unique->GetData(), &value, sizeof(T));
    unique->SetValueTypeInfo(TypeInfoOf<T>());
    return unique;
}

template <class T>
SharedValue Plain(T value)
{
    return Share(UniquePlain(value));
}

template <class I>
SharedValue Holding(I* object)
{
    OwnedPtr<IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    unique->SetData(object);
    unique->SetValueTypeInfo(TypeInfoOf<I>());
    return Share(std::move(unique));
}

SharedValue Text(const std::string& text)
{
    // release hands the string object over to Holding, which stores it in the value.
    return Holding<IStringObject>(MakeStringObject(text).release());
}

SharedValue NoPayload()
{
    // A shared value with no payload; the writer is expected to emit null for it.
    return SharedValue(ZuSharedTypelessObjectAllocator());
}

template <class I, class T>
OwnedPtr<I> TypedVector(I* vector, std::initializer_list<T> values)
{
    // The allocated vector is held by the OwnedPtr before any element is pushed.
    OwnedPtr<I> owned(vector);
    for (T value : values)
    {
        owned->PushBack(value);
    }
    return owned;
}

template <class I, class T>
SharedValue TypedVectorValue(I* vector, std::initializer_list<T> values)
{
    return Holding<I>(TypedVector(vector, values).release());
}

OwnedPtr<ITypelessVectorObject> List(std::vector<SharedValue> elements)
{
    OwnedPtr<ITypelessVectorObject> list(ZuTypelessVectorObjectAllocator());
    for (auto& element : elements)
    {
        // Each element is released into the list in order, leaving the passed SharedValues empty.
        list->PushBack(element.release());
    }
    return list;
}

OwnedPtr<ICompoundObject> Compound(const std::vector<std::pair<const char*, SharedValue>>& members)
{
    OwnedPtr<ICompoundObject> compound(ZuCompoundObjectAllocator());
    for (const auto& [name, value] : members)
    {
        // Set is given value.get() while each SharedValue itself stays in members.
        compound->Set(name, value.get(), true);
    }
    return compound;
}

SharedValue Nested(OwnedPtr<ICompoundObject> compound)
{
    return Holding<ICompoundObject>(compound.release());
}

std::string Written(const ICompoundObject& object)
{
    // Writes a whole compound into a fresh stream and returns the text.
    std::ostringstream stream;
    WriteJson(object, stream);
    return stream.str();
}

TEST(WriteJson, WritesEveryKindOfValue)
{
    std::vector<std::pair<const char*, SharedValue>> members;
    // An empty braced list cannot deduce T, so the element type is spelled out.
    members.emplace_back("l",
                         TypedVectorValue(ZuInt32VectorObjectAllocator(), std::initializer_list<int32_t>{}));
    // No payload: expected as null.
    members.emplace_back("k", NoPayload());
    // 200 stored as uint8_t is expected as -56, i.e. 200 - 256.
    members.emplace_back("j", TypedVectorValue(ZuUInt8VectorObjectAllocator(), {uint8_t{200}}));
    members.emplace_back("i", TypedVectorValue(ZuInt32VectorObjectAllocator(), {1, 2, 3}));
    // A mixed list: an int32_t, a double and a text, written inline as [1, 2.5, "t"].
    members.emplace_back("h", Holding<ITypelessVectorObject>(List(
                                                                 []
                                                                 {
                                                                     std::vector<SharedValue> elements;
                                                                     elements.push_back(Plain<int32_t>(1));
                                                                     elements.push_back(Plain<double>(2.5));
                                                                     elements.push_back(Text("t"));
                                                                     return elements;
                                                                 }())
                                                                 .release()));
    members.emplace_back("g", Nested(
                                  []
                                  {
                                      std::vector<std::pair<const char*, SharedValue>> inner;
                                      inner.emplace_back("x", Plain<int32_t>(-1));
                                      return Compound(inner);
                                  }()));
    // An empty nested compound is expected as {} on one line.
    members.emplace_back("f", Nested(Compound({})));
    // The quotes inside the text are expected to be escaped with backslashes.
    members.emplace_back("e", Text("say \"hi\""));
    // 0.1f is expected as 0.10000000149011612, the exact double value of the float, not 0.1.
    members.emplace_back("d", Plain<float>(0.1f));
    // 2.0 keeps its decimal point, so it stays apart from the integer 2.
    members.emplace_back("c", Plain<double>(2.0));
    members.emplace_back("b", Plain<bool>(true));
    members.emplace_back("a", Plain<int32_t>(1));
    // Added last but expected first: 'B' sorts before every lowercase letter in byte order.
    members.emplace_back("B", Plain<int32_t>(7));

    EXPECT_EQ("{\n"
              "    \"B\": 7,\n"
              "    \"a\": 1,\n"
              "    \"b\": true,\n"
              "    \"c\": 2.0,\n"
              "    \"d\": 0.10000000149011612,\n"
              "    \"e\": \"say \\\"hi\\\"\",\n"
              "    \"f\": {},\n"
              "    \"g\": {\n"
              "        \"x\": -1\n"
              "    },\n"
              "    \"h\": [1, 2.5, \"t\"],\n"
              "    \"i\": [1, 2, 3],\n"
              "    \"j\": [-56],\n"
              "    \"k\": null,\n"
              "    \"l\": []\n"
              "}",
              Written(*Compound(members)));
}

TEST(WriteJson, WritesEveryIntegerWidthAndVectorKind)
{
    std::vector<std::pair<const char*, SharedValue>> members;
    members.emplace_back("i08", Plain<int8_t>(-8));
    members.emplace_back("i16", Plain<int16_t>(-16));
    // int64_t's minimum and uint64_t's maximum check that the extreme values print exactly at full
    // width.
    members.emplace_back("i64", Plain<int64_t>(std::numeric_limits<int64_t>::min()));
    members.emplace_back("u08", Plain<uint8_t>(200));
    members.emplace_back("u16", Plain<uint16_t>(65535));
    members.emplace_back("u32", Plain<uint32_t>(4294967295u));
    members.emplace_back("u64", Plain<uint64_t>(std::numeric_limits<uint64_t>::max()));
    members.emplace_back("v08", TypedVectorValue(ZuInt8VectorObjectAllocator(), {int8_t{-1}}));
    members.emplace_back("v16", TypedVectorValue(ZuInt16VectorObjectAllocator(), {int16_t{-2}}));
    members.emplace_back("v64", TypedVectorValue(ZuInt64VectorObjectAllocator(), {int64_t{-3}}));
    members.emplace_back("w16", TypedVectorValue(ZuUInt16VectorObjectAllocator(), {uint16_t{4}}));
    members.emplace_back("w32", TypedVectorValue(ZuUInt32VectorObjectAllocator(), {uint32_t{5}}));
    members.emplace_back("w64", TypedVectorValue(ZuUInt64VectorObjectAllocator(), {uint64_t{6}}));
    members.emplace_back("wf", TypedVectorValue(ZuFloatVectorObjectAllocator(), {0.5f, 0.1f}));
    // 1.0 is expected as "1.0" and 1e21 in exponent form as "1e21".
    members.emplace_back("wd", TypedVectorValue(ZuDoubleVectorObjectAllocator(), {1.0, 1e21}));
    EXPECT_EQ("{\n"
              "    \"i08\": -8,\n"
              "    \"i16\": -16,\n"
              "    \"i64\": -9223372036854775808,\n"
              "    \"u08\": 200,\n"
              "    \"u16\": 65535,\n"
              "    \"u32\": 4294967295,\n"
              "    \"u64\": 18446744073709551615,\n"
              "    \"v08\": [-1],\n"
              "    \"v16\": [-2],\n"
              "    \"v64\": [-3],\n"
              "    \"w16\": [4],\n"
              "    \"w32\": [5],\n"
              "    \"w64\": [6],\n"
              "    \"wd\": [1.0, 1e21],\n"
              "    \"wf\": [0.5, 0.10000000149011612]\n"
              "}",
              Written(*Compound(members)));
}

TEST(WriteJson, AListWritesNullForAValueWithoutPayload)
{
    std::vector<SharedValue> elements;
    elements.push_back(Plain<int32_t>(1));
    elements.push_back(NoPayload());
    elements.push_back(Text("t"));
    const auto list = List(std::move(elements));
    std::ostringstream stream;
    zu::json::JsonStreamWriter writer(stream);
    // A list written on its own stays on one line, with null for the element without payload.
    WriteJsonArray(writer, *list);
    EXPECT_EQ("[1, null, \"t\"]", stream.str());
}

TEST(WriteJson, TypedVectorsWriteEightBitsAsSigned)
{
    const auto bytes = TypedVector(ZuUInt8VectorObjectAllocator(), {uint8_t{200}, uint8_t{1}});
    std::ostringstream stream;
    zu::json::JsonStreamWriter writer(stream);
    WriteJsonArray(writer, *bytes);
    // 200 is expected as -56 and 1 as 1, the signed readings of the bytes.
    EXPECT_EQ("[-56, 1]", stream.str());
}

TEST(WriteJson, AValueWithoutJsonFormFailsAfterClosingTheOpenLevels)
{
    std::vector<std::pair<const char*, SharedValue>> inner;
    // A null int32_t* has no JSON form and triggers the failure from inside the nested object.
    inner.emplace_back("p", Plain<int32_t*>(nullptr));
    std::vector<std::pair<const char*, SharedValue>> outer;
    outer.emplace_back("a", Nested(Compound(inner)));
    const auto object = Compound(outer);

    std::ostringstream stream;
    try
    {
        WriteJson(*object, stream);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ("Failed to serialize object of type \"int32_t*\" to a Json string", error.what());
    }
    // The key "p" is already written when the failure occurs; the inner and outer objects are then
    // closed, so the partial text still ends balanced.
    EXPECT_EQ("{\n    \"a\": {\n        \"p\"\n    }\n}", stream.str());
}

TEST(WriteJson, AFailingListElementNamesItsType)
{
    std::vector<SharedValue> elements;
    elements.push_back(Plain<int32_t>(1));
    elements.push_back(Plain<double*>(nullptr));
    std::vector<std::pair<const char*, SharedValue>> members;
    members.emplace_back("v", Holding<ITypelessVectorObject>(List(std::move(elements)).release()));
    std::ostringstream stream;
    // The inner catch checks the message, then rethrows so EXPECT_THROW still sees the exception.
    EXPECT_THROW(
        {
            try
            {
                WriteJson(*Compound(members), stream);
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ("Failed to serialize object of type \"double*\" to a Json string", error.what());
                throw;
            }
        },
        std::runtime_error);
    // The first element is written and the list closed before the exception, giving [1].
    EXPECT_EQ("{\n    \"v\": [1]\n}", stream.str());
}

TEST(WriteJson, ANonFiniteMemberIsAWriteErrorWithTheSwitchOnOrOff)
{
    for (bool throwSwitch : {true, false})
    {
        // Unary + turns each captureless lambda into a function pointer so both fit one
        // initializer list of one type.
        for (SharedValue (*make)() : {+[] { return Plain<double>(std::nan("")); },
                                      +[] { return Plain<float>(-std::numeric_limits<float>::infinity()); }})
        {
            std::vector<std::pair<const char*, SharedValue>> members;
            members.emplace_back("a", Plain<int32_t>(1));
            members.emplace_back("n", make());
            std::ostringstream stream;
            // The switch is set for this run and put back to true right after, before the checks
            // that follow.
            zu::json::ThrowOnJsonAssertion = throwSwitch;
            EXPECT_THROW(WriteJson(*Compound(members), stream), std::logic_error);
            zu::json::ThrowOnJsonAssertion = true;
            // With the switch on or off, a std::logic_error is expected and the failure counter is
            // expected to stay 0.
            EXPECT_EQ(0, zu::json::JsonAssertionFailed);
            // The key "n" is written without a value before the error, and the object is closed.
            EXPECT_EQ("{\n    \"a\": 1,\n    \"n\"\n}", stream.str());
        }
    }
}

TEST(WriteJson, WritesIntoAGivenWriterAsANestedObject)
{
    std::vector<std::pair<const char*, SharedValue>> members;
    members.emplace_back("x", Text("y"));
    const auto object = Compound(members);
    std::ostringstream stream;
    zu::json::JsonStreamWriter writer(stream);
    // Inside an array, WriteJson on a writer and WriteJsonCompound each give the same object,
    // indented one level deeper: eight spaces for members and four for the closing brace.
    writer.BeginArray();
    WriteJson(writer, *object);
    WriteJsonCompound(writer, *object);
    writer.EndArray();
    EXPECT_EQ("[{\n        \"x\": \"y\"\n    }, {\n        \"x\": \"y\"\n    }]", stream.str());
}

TEST(WriteJson, SingleValuesAndNull)
{
    std::ostringstream stream;
    zu::json::JsonStreamWriter writer(stream);
    writer.BeginArray();
    // The expected "[false, false]" shows this null call adds no element.
    WriteJsonValue(writer, nullptr);
    const auto unique = UniquePlain<bool>(false);
    EXPECT_TRUE(WriteJsonValueUnique(writer, *unique));
    WriteJsonValue(writer, unique.get());
    const auto pointer = UniquePlain<int32_t*>(nullptr);
    // A pointer value makes both the unique and the shared writer return false and add nothing,
    // without throwing.
    EXPECT_FALSE(WriteJsonValueUnique(writer, *pointer));
    EXPECT_FALSE(WriteJsonValueShared(writer, *Share(UniquePlain<float*>(nullptr))));
    writer.EndArray();
    EXPECT_EQ("[false, false]", stream.str());
}

TEST(MakeStringObject, HoldsTheTextUpToItsFirstNul)
{
    EXPECT_STREQ("abc", MakeStringObject(std::string("abc")).get()->CStr());
    // "a\0b" with length 3 gives "a": the text ends at its first NUL.
    EXPECT_STREQ("a", MakeStringObject(std::string("a\0b", 3))->CStr());
}

} // namespace
