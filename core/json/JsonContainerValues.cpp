/*
 * Converts a parsed RapidJSON value into new container objects, recursing through objects and
 * mixed arrays with a depth count. MakeContainerValue picks a builder by the value's kind; each
 * builder wraps its result with MakeObjectValue, and children are wrapped again by
 * MakeSharedPayload before compounds or vectors take them. Past kMaxJsonDepth a branch yields null
 * instead of descending further.
 */
#include "json/JsonContainerValues.h"

#include "containers/Builders.h"
#include "containers/PlainTypeNames.h"
#include "json/JsonParsing.h"
#include "json/JsonReadLog.h"
#include "json/JsonValueKind.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zu::utility
{
namespace
{

using namespace zu::containers;

// Picks the trivial allocator by byte size (bool takes the 1-byte one, int32_t the 4-byte one,
// double the 8-byte one), copies the bytes of plain into it and labels it with T's type info.
template <class T>
OwnedPtr<IUniqueTypelessObject> MakeTrivialValue(T plain)
{
    // Only these three sizes have allocators here, so any other size fails to compile.
    static_assert(sizeof(T) == 1 || sizeof(T) == 4 || sizeof(T) == 8);
    OwnedPtr<IUniqueTypelessObject> value;
    if constexpr (sizeof(T) == 1)
    {
        value.reset(ZuUniqueTypelessTrivialObjectAllocator_1());
    }
    else if constexpr (sizeof(T) == 4)
    {
        value.reset(ZuUniqueTypelessTrivialObjectAllocator_4());
    }
    else
    {
        value.reset(ZuUniqueTypelessTrivialObjectAllocator_8());
    }
    std::memcpy(value->GetData(), &plain, sizeof(T));
    value->SetValueTypeInfo(TypeInfoOf<T>());
    return value;
}

OwnedPtr<IUniqueTypelessObject> MakeTextValue(const rapidjson::Value& json)
{
    // Taken as a C string: an escaped NUL ends the text.
    return MakeObjectValue(MakeStringObject(json.GetString()));
}

OwnedPtr<IUniqueTypelessObject> MakeCompoundFromObject(const rapidjson::Value& json, unsigned depth)
{
    OwnedPtr<ICompoundObject> compound(ZuCompoundObjectAllocator());
    for (const auto& member : json.GetObject())
    {
        // A child that converts to null, such as JSON null, still becomes a member, as a shared
        // value with no payload.
        const auto shared = MakeSharedPayload(MakeContainerValue(member.value, depth + 1));
        // Of two members with one name the first stays; names Set refuses are dropped.
        compound->Set(member.name.GetString(), shared.get(), false);
    }
    return MakeObjectValue(std::move(compound));
}

/// Integers that all fit 32 bits make an int32 vector; otherwise a double vector keeps every element.
OwnedPtr<IUniqueTypelessObject> MakeIntegerArrayValue(const rapidjson::Value& json)
{
    const auto elements = json.GetArray();
    // Example: [1, 3000000000] fails IsInt on the second element, so both become doubles, 1.0 and
    // 3e9, rather than losing the large one.
    const bool allInt32 = std::all_of(elements.begin(), elements.end(),
                                      [](const rapidjson::Value& element) { return element.IsInt(); });
    if (!allInt32)
    {
        std::vector<double> values;
        for (const auto& element : elements)
        {
            values.push_back(element.GetDouble());
        }
        return MakeObjectValue(MakeDoubleVector(values));
    }
    OwnedPtr<IInt32VectorObject> vector(ZuInt32VectorObjectAllocator());
    for (const auto& element : elements)
    {
        vector->PushBack(element.GetInt());
    }
    return MakeObjectValue(std::move(vector));
}

OwnedPtr<IUniqueTypelessObject> MakeNumberArrayValue(const rapidjson::Value& json)
{
    std::vector<double> values;
    for (const auto& element : json.GetArray())
    {
        values.push_back(element.GetDouble());
    }
    return MakeObjectValue(MakeDoubleVector(values));
}

OwnedPtr<IUniqueTypelessObject> MakeMixedArrayValue(const rapidjson::Value& json, unsigned depth)
{
    OwnedPtr<ITypelessVectorObject> vector(ZuTypelessVectorObjectAllocator());
    for (const auto& element : json.GetArray())
    {
        // depth + 1 lets the nesting limit apply to array elements just as it does to object
        // members.
        auto shared = MakeSharedPayload(MakeContainerValue(element, depth + 1));
        vector->PushBack(shared.get());
        shared.release(); // the vector owns it now
    }
    return MakeObjectValue(std::move(vector));
}

} // namespace

OwnedPtr<ISharedTypelessObject> MakeSharedPayload(OwnedPtr<IUniqueTypelessObject> value)
{
    OwnedPtr<ISharedTypelessObject> shared(ZuSharedTypelessObjectAllocator());
    // A null value leaves the shared object without payload rather than failing, so callers can
    // still store it.
    if (value)
    {
        shared->SetPayload(value.release());
    }
    return shared;
}

OwnedPtr<IUniqueTypelessObject> MakeContainerValue(const rapidjson::Value& json, unsigned depth)
{
    // Beyond the limit the branch is logged and returned as null; the parent then stores a shared
    // value without payload in its place.
    if (depth > kMaxJsonDepth)
    {
        LogJsonReadError("Json value nested deeper than " + std::to_string(kMaxJsonDepth) +
                         " levels is not read");
        return nullptr;
    }
    switch (GetJsonValueKind(json))
    {
    case JsonValueKind::Bool:
        return MakeTrivialValue<bool>(json.GetBool());
    case JsonValueKind::Int32:
        return MakeTrivialValue<int32_t>(json.GetInt());
    case JsonValueKind::Number:
        return MakeTrivialValue<double>(json.GetDouble());
    case JsonValueKind::String:
        return MakeTextValue(json);
    case JsonValueKind::Object:
        return MakeCompoundFromObject(json, depth);
    case JsonValueKind::Int32Array:
        return MakeIntegerArrayValue(json);
    case JsonValueKind::NumberArray:
        return MakeNumberArrayValue(json);
    case JsonValueKind::MixedArray:
        return MakeMixedArrayValue(json, depth);
    // Empty yields null through the return after the switch.
    case JsonValueKind::Empty:
        break;
    }
    return nullptr;
}

} // namespace zu::utility
