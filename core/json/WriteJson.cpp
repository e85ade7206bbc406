/*
 * Serializes container values to JSON through a JsonStreamWriter. A compound becomes an object
 * written member by member. Each value goes through WriteJsonValue, which tries it as unique and
 * then as shared. Dispatch matches its type id against plain types, typed vectors, strings,
 * typeless vectors and compounds in turn. Nested vectors and compounds recurse into the same
 * functions, and a type id that matches nothing raises std::runtime_error naming the type.
 */
#include "json/WriteJson.h"

#include "containers/PlainTypeNames.h"
#include "containers/ValueAccess.h"
#include "containers/VectorView.h"
#include "json/JsonLevelGuard.h"

#include <fmt/format.h>

#include <ostream>
#include <stdexcept>
#include <vector>

namespace zu::containers
{

namespace
{

[[noreturn]] void ThrowNoJsonForm(const utility::TypeInfo& type)
{
    throw std::runtime_error(
        fmt::format("Failed to serialize object of type \"{}\" to a Json string", type.name));
}

template <class T>
bool Is(std::uint32_t id)
{
    // Types are compared by the numeric id from TypeInfoOf, not by C++ type.
    return id == utility::TypeInfoOf<T>().id;
}

template <class T, class Value>
bool TryWritePlain(json::JsonStreamWriter& writer, std::uint32_t id, const Value& value)
{
    if (!Is<T>(id))
    {
        return false;
    }
    // WriteValue picks the overload for T, so a float goes through the double path with its
    // non-finite handling.
    WriteValue(writer, *GetValue<T>(value));
    return true;
}

template <class E, class Value>
bool TryWriteTypedVector(json::JsonStreamWriter& writer, std::uint32_t id, const Value& value)
{
    if (!Is<ITypedVectorObject<E>>(id))
    {
        return false;
    }
    WriteJsonElements<E>(writer, VectorElements<E>(value));
    return true;
}

template <class... T, class Value>
bool TryWritePlains(json::JsonStreamWriter& writer, std::uint32_t id, const Value& value)
{
    // The fold stops at the first type whose id matches, so each call writes at most one value.
    return (TryWritePlain<T>(writer, id, value) || ...);
}

template <class... E, class Value>
bool TryWriteTypedVectors(json::JsonStreamWriter& writer, std::uint32_t id, const Value& value)
{
    return (TryWriteTypedVector<E>(writer, id, value) || ...);
}

template <class Value>
bool TryWriteObject(json::JsonStreamWriter& writer, std::uint32_t id, const Value& value)
{
    if (Is<IStringObject>(id))
    {
        writer.WriteCString(GetObject<IStringObject>(value)->CStr());
        return true;
    }
    if (Is<ITypelessVectorObject>(id))
    {
        WriteJsonArray(writer, *GetObject<ITypelessVectorObject>(value));
        return true;
    }
    if (Is<ICompoundObject>(id))
    {
        WriteJsonCompound(writer, *GetObject<ICompoundObject>(value));
        return true;
    }
    return false;
}

// The same dispatch for unique and shared values; only the typed getters
// differ, and they are called only after the id matched.
template <class Value>
bool Dispatch(json::JsonStreamWriter& writer, const Value& value)
{
    const std::uint32_t id = value.GetValueTypeInfo().id;
    // A value without payload is what JSON null and [] read into.
    if (Is<void>(id))
    {
        writer.WriteNull();
        return true;
    }
    // Int8 covers both 8-bit vectors: they share one identity.
    return TryWritePlains<bool, uint8_t, uint16_t, uint32_t, uint64_t, int8_t, int16_t, int32_t, int64_t,
                          float, double>(writer, id, value) ||
           TryWriteTypedVectors<int8_t, int16_t, int32_t, int64_t, uint16_t, uint32_t, uint64_t, float,
                                double>(writer, id, value) ||
           TryWriteObject(writer, id, value);
}

bool DispatchAnyKind(json::JsonStreamWriter& writer, const ITypelessObject& value)
{
    if (const auto* unique = dynamic_cast<const IUniqueTypelessObject*>(&value))
    {
        if (WriteJsonValueUnique(writer, *unique))
        {
            return true;
        }
    }
    if (const auto* shared = dynamic_cast<const ISharedTypelessObject*>(&value))
    {
        return WriteJsonValueShared(writer, *shared);
    }
    return false;
}

std::vector<const char*> MemberNames(const ICompoundObject& object)
{
    // names is sized by GetCount and filled by GetNames; a compound with no members gives an empty
    // list, so the loop writes no member.
    std::vector<const char*> names(object.GetCount());
    object.GetNames(names.data(), static_cast<std::uint32_t>(names.size()));
    return names;
}

} // namespace

void WriteJson(const ICompoundObject& object, std::ostream& stream)
{
    json::JsonStreamWriter writer(stream);
    WriteJsonCompound(writer, object);
}

void WriteJson(json::JsonStreamWriter& writer, const ICompoundObject& object)
{
    WriteJsonCompound(writer, object);
}

void WriteJsonCompound(json::JsonStreamWriter& writer, const ICompoundObject& object)
{
    JsonLevelGuard level(writer, JsonLevelGuard::Kind::Object);
    for (const char* name : MemberNames(object))
    {
        // The OwnedPtr holds the member returned by Get until its value has been written.
        const utility::OwnedPtr<ISharedTypelessObject> member(object.Get(name));
        WriteJsonMember(writer, name, member.get());
    }
    // Close ends the object on the normal path.
    level.Close();
}

void WriteJsonMember(json::JsonStreamWriter& writer, std::string_view name, const ITypelessObject* value)
{
    writer.WriteKey(name);
    WriteJsonValue(writer, value);
}

void WriteJsonValue(json::JsonStreamWriter& writer, const ITypelessObject* value)
{
    // A null value writes nothing, not even JSON null.
    if (value == nullptr)
    {
        return;
    }
    if (!DispatchAnyKind(writer, *value))
    {
        // This is reached only when no dispatch matched the type id.
        ThrowNoJsonForm(value->GetValueTypeInfo());
    }
}

bool WriteJsonValueUnique(json::JsonStreamWriter& writer, const IUniqueTypelessObject& value)
{
    return Dispatch(writer, value);
}

bool WriteJsonValueShared(json::JsonStreamWriter& writer, const ISharedTypelessObject& value)
{
    return Dispatch(writer, value);
}

void WriteJsonArray(json::JsonStreamWriter& writer, const ITypelessVectorObject& vector)
{
    JsonLevelGuard array(writer, JsonLevelGuard::Kind::Array);
    const std::uint64_t size = vector.Size();
    for (std::uint64_t index = 0; index < size; ++index)
    {
        // Each index is narrowed to int32_t for At. Null elements are skipped, so the array may
        // hold fewer entries than Size reports.
        const utility::OwnedPtr<ISharedTypelessObject> element(vector.At(static_cast<std::int32_t>(index)));
        if (element)
        {
            WriteJsonValue(writer, element.get());
        }
    }
    array.Close();
}

} // namespace zu::containers
