#include "export/outputs/usd/UsdValue.h"

namespace zu::dlvo::exporter::usd
{

std::string_view GetTypeName(ValueType type)
{
    switch (type)
    {
    case ValueType::Float:
        return "float";
    case ValueType::Float2:
        return "float2";
    case ValueType::Float4Array:
        return "float4[]";
    case ValueType::Matrix4d:
        return "matrix4d";
    case ValueType::Token:
        return "token";
    case ValueType::TokenArray:
        return "token[]";
    }
    return "unknown";
}

ValueType GetValueType(const Value& value)
{
    return static_cast<ValueType>(value.index());
}

} // namespace zu::dlvo::exporter::usd
