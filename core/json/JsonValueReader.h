#pragma once

#include "zu/containers/Containers.h"
#include "json/RapidJson.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zu::utility
{

/// Reads one JSON value into an existing value of fixed type, converting it to that type. The container
/// visit chooses the operation by the target's type. Every operation sets `success`; a value of a kind
/// the target cannot take, or a text that does not convert to a number or a boolean, is logged as
/// incompatible.
struct JsonValueReader
{
    const rapidjson::Value* json = nullptr;
    /// The member name, or the element index in square brackets.
    std::string_view name;
    bool success = false;
    /// The names from the root down joined by "::", for messages.
    std::string path;
    /// Nesting of `json` in its document.
    unsigned depth = 0;

    bool ReadBool(bool& target);
    bool ReadInt8(int8_t& target);
    bool ReadUInt8(uint8_t& target);
    bool ReadInt16(int16_t& target);
    bool ReadUInt16(uint16_t& target);
    bool ReadInt32(int32_t& target);
    bool ReadUInt32(uint32_t& target);
    bool ReadInt64(int64_t& target);
    bool ReadUInt64(uint64_t& target);
    bool ReadFloat(float& target);
    bool ReadDouble(double& target);
    bool ReadString(zu::containers::IStringObject& target);
    /// Also serves the unsigned 8-bit vector, which carries the signed one's identity.
    bool ReadInt8Vector(zu::containers::IInt8VectorObject& target);
    bool ReadInt16Vector(zu::containers::IInt16VectorObject& target);
    bool ReadUInt16Vector(zu::containers::IUInt16VectorObject& target);
    bool ReadInt32Vector(zu::containers::IInt32VectorObject& target);
    bool ReadUInt32Vector(zu::containers::IUInt32VectorObject& target);
    bool ReadInt64Vector(zu::containers::IInt64VectorObject& target);
    bool ReadUInt64Vector(zu::containers::IUInt64VectorObject& target);
    bool ReadFloatVector(zu::containers::IFloatVectorObject& target);
    bool ReadDoubleVector(zu::containers::IDoubleVectorObject& target);
    bool ReadTypelessVector(zu::containers::ITypelessVectorObject& target);
    bool ReadCompound(zu::containers::ICompoundObject& target);

private:
    template <class T>
    bool ReadScalar(T& target);
    template <class E>
    bool ReadVector(zu::containers::ITypedVectorObject<E>& target);
    bool Fail(const char* typeName);
};

} // namespace zu::utility
