/*
 * Implements the per-type reads of JsonValueReader. Each read classifies the JSON value with
 * GetJsonValueKind, rejects kinds the target cannot take, builds a container value with
 * MakeContainerValue and converts it with TryCast to the target's type. Failures go through Fail,
 * which logs the path and type name and clears success. Typeless vectors and compounds hand the
 * JSON array or object, with path and depth, to LoadArrayElements or LoadProperties, whose result
 * becomes success. The 8-bit vector read first finds which of the two 8-bit vector interfaces the
 * target really has.
 */
#include "json/JsonValueReader.h"

#include "containers/Cast.h"
#include "containers/PlainTypeNames.h"
#include "json/JsonContainerValues.h"
#include "json/JsonLoading.h"
#include "json/JsonReadLog.h"
#include "json/JsonValueKind.h"

#include <vector>

namespace zu::utility
{
namespace
{

using namespace zu::containers;

// String is let through here, so TryCast decides whether the text converts to the scalar.
bool IsScalarKind(JsonValueKind kind)
{
    return kind == JsonValueKind::Bool || kind == JsonValueKind::Int32 || kind == JsonValueKind::Number ||
           kind == JsonValueKind::String;
}

bool IsTextKind(JsonValueKind kind)
{
    // Every kind except Object, MixedArray and Empty (which includes null) may become a string,
    // arrays of numbers included; TryCast decides whether the conversion succeeds.
    return kind != JsonValueKind::Object && kind != JsonValueKind::MixedArray && kind != JsonValueKind::Empty;
}

bool IsVectorKind(JsonValueKind kind)
{
    // A String is let through to the vector reads, and its conversion is left to TryCast.
    return kind == JsonValueKind::String || kind == JsonValueKind::Int32Array ||
           kind == JsonValueKind::NumberArray;
}

bool IsArrayKind(JsonValueKind kind)
{
    // Covers only non-empty arrays: [] is Empty, so ReadTypelessVector rejects it.
    return kind == JsonValueKind::Int32Array || kind == JsonValueKind::NumberArray ||
           kind == JsonValueKind::MixedArray;
}

template <class E, class Values>
void ReplaceElements(ITypedVectorObject<E>& target, const Values& values)
{
    // Clearing first makes a successful read replace the old elements rather than append to them;
    // each value is converted with static_cast before PushBack.
    target.Clear();
    for (const auto value : values)
    {
        target.PushBack(static_cast<E>(value));
    }
}

/// The 8-bit vector handed over under the signed interface may be an unsigned one; it is written through
/// the interface it really has. Both interfaces start with the same single base.
__attribute__((no_sanitize("vptr"))) ISharedInterface* AsHeldObject(IInt8VectorObject& target)
{
    return static_cast<ISharedInterface*>(static_cast<void*>(&target));
}

} // namespace

bool JsonValueReader::Fail(const char* typeName)
{
    // Returns false so callers may return its result directly. ReadScalar, ReadInt8Vector,
    // ReadTypelessVector and ReadCompound instead return true after calling it, which leaves the
    // outcome in success only.
    LogJsonReadError("Json value \"" + path + "\" is not compatible with type \"" + typeName + "\"");
    success = false;
    return false;
}

template <class T>
bool JsonValueReader::ReadScalar(T& target)
{
    // A rejected kind is reported only through success; the function still returns true.
    if (!IsScalarKind(GetJsonValueKind(*json)))
    {
        Fail(TypeInfoOf<T>().name);
        return true;
    }
    // A text that names no number or boolean word is a read error of this value, not of the whole run.
    const auto value = MakeContainerValue(*json, depth);
    const auto converted = TryCast<T>(value.get());
    if (!converted)
    {
        Fail(TypeInfoOf<T>().name);
        return true;
    }
    // target is assigned only after a successful conversion, so a failed read leaves its previous
    // value in place.
    target = *converted;
    success = true;
    return true;
}

template <class E>
bool JsonValueReader::ReadVector(ITypedVectorObject<E>& target)
{
    const char* typeName = TypeInfoOf<ITypedVectorObject<E>>().name;
    if (!IsVectorKind(GetJsonValueKind(*json)))
    {
        return Fail(typeName);
    }
    const auto value = MakeContainerValue(*json, depth);
    // The whole element list is converted before ReplaceElements clears the target, so a failed
    // conversion leaves the old elements intact.
    const auto elements = TryCast<std::vector<E>>(value.get());
    if (!elements)
    {
        return Fail(typeName);
    }
    ReplaceElements(target, *elements);
    success = true;
    return true;
}

bool JsonValueReader::ReadBool(bool& target)
{
    return ReadScalar(target);
}

bool JsonValueReader::ReadInt8(int8_t& target)
{
    return ReadScalar(target);
}

bool JsonValueReader::ReadUInt8(uint8_t& target)
{
    return ReadScalar(target);
}

bool JsonValueReader::ReadInt16(int16_t& target)
{
    return ReadScalar(target);
}

bool JsonValueReader::ReadUInt16(uint16_t& target)
{
    return ReadScalar(target);
}

bool JsonValueReader::ReadInt32(int32_t& target)
{
    return ReadScalar(target);
}

bool JsonValueReader::ReadUInt32(uint32_t& target)
{
    return ReadScalar(target);
}

bool JsonValueReader::ReadInt64(int64_t& target)
{
    // Whole numbers beyond 32 bits are read as written, not through a double that rounds them above 2^53.
    if (json->IsInt64())
    {
        // 9007199254740993 (2^53 + 1) arrives exactly here; through a double it would become
        // 9007199254740992.
        target = json->GetInt64();
        success = true;
        return true;
    }
    // Values RapidJSON holds as doubles, such as 2.0, and texts go through the generic conversion.
    return ReadScalar(target);
}

bool JsonValueReader::ReadUInt64(uint64_t& target)
{
    if (json->IsUint64())
    {
        // Values above the int64 range, up to 18446744073709551615, are read here directly.
        target = json->GetUint64();
        success = true;
        return true;
    }
    return ReadScalar(target);
}

bool JsonValueReader::ReadFloat(float& target)
{
    return ReadScalar(target);
}

bool JsonValueReader::ReadDouble(double& target)
{
    return ReadScalar(target);
}

bool JsonValueReader::ReadString(IStringObject& target)
{
    if (!IsTextKind(GetJsonValueKind(*json)))
    {
        return Fail(TypeInfoOf<IStringObject>().name);
    }
    const auto value = MakeContainerValue(*json, depth);
    const auto text = TryCast<std::string>(value.get());
    if (!text)
    {
        return Fail(TypeInfoOf<IStringObject>().name);
    }
    target.Set(text->c_str());
    success = true;
    return true;
}

bool JsonValueReader::ReadInt8Vector(IInt8VectorObject& target)
{
    const char* typeName = TypeInfoOf<IInt8VectorObject>().name;
    if (!IsVectorKind(GetJsonValueKind(*json)))
    {
        Fail(typeName);
        return true;
    }
    const auto value = MakeContainerValue(*json, depth);
    // Elements are converted to int8_t even for an unsigned target. ReplaceElements then casts
    // each one to uint8_t, so -1 is stored as 255.
    const auto elements = TryCast<std::vector<int8_t>>(value.get());
    if (!elements)
    {
        Fail(typeName);
        return true;
    }
    ISharedInterface* held = AsHeldObject(target);
    // The signed interface is tried first; the unsigned one is used only when that cast fails.
    if (auto* signedVector = dynamic_cast<IInt8VectorObject*>(held))
    {
        ReplaceElements(*signedVector, *elements);
    }
    else if (auto* unsignedVector = dynamic_cast<IUInt8VectorObject*>(held))
    {
        ReplaceElements(*unsignedVector, *elements);
    }
    success = true;
    return true;
}

bool JsonValueReader::ReadInt16Vector(IInt16VectorObject& target)
{
    return ReadVector(target);
}

bool JsonValueReader::ReadUInt16Vector(IUInt16VectorObject& target)
{
    return ReadVector(target);
}

bool JsonValueReader::ReadInt32Vector(IInt32VectorObject& target)
{
    return ReadVector(target);
}

bool JsonValueReader::ReadUInt32Vector(IUInt32VectorObject& target)
{
    return ReadVector(target);
}

bool JsonValueReader::ReadInt64Vector(IInt64VectorObject& target)
{
    return ReadVector(target);
}

bool JsonValueReader::ReadUInt64Vector(IUInt64VectorObject& target)
{
    return ReadVector(target);
}

bool JsonValueReader::ReadFloatVector(IFloatVectorObject& target)
{
    return ReadVector(target);
}

bool JsonValueReader::ReadDoubleVector(IDoubleVectorObject& target)
{
    return ReadVector(target);
}

bool JsonValueReader::ReadTypelessVector(ITypelessVectorObject& target)
{
    if (!IsArrayKind(GetJsonValueKind(*json)))
    {
        Fail(TypeInfoOf<ITypelessVectorObject>().name);
        return true;
    }
    // Element loading reports its own errors. depth is passed on for nesting, and the loader's
    // result becomes success.
    success = LoadArrayElements(json->GetArray(), path, &target, depth);
    return true;
}

bool JsonValueReader::ReadCompound(ICompoundObject& target)
{
    if (GetJsonValueKind(*json) != JsonValueKind::Object)
    {
        Fail(TypeInfoOf<ICompoundObject>().name);
        return true;
    }
    // Members are loaded into the existing compound under the same path, and the loader's result
    // becomes success.
    success = LoadProperties(json->GetObject(), path, &target, depth);
    return true;
}

} // namespace zu::utility
