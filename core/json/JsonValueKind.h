#pragma once

#include "json/RapidJson.h"

#include <cstdint>

namespace zu::utility
{

/// The classification of one parsed JSON value, which decides the container object it becomes.
enum class JsonValueKind : std::uint8_t
{
    Bool = 0,
    Int32 = 1,
    Number = 2,
    String = 3,
    Object = 4,
    Int32Array = 5,
    NumberArray = 6,
    MixedArray = 7,
    Empty = 8,
};

/// Bool, Int32 (an integer that fits 32 bits), Number, String, Object; a non-empty array of integers of
/// any size is Int32Array, of fractional numbers NumberArray, anything else MixedArray; null and [] are
/// Empty.
JsonValueKind GetJsonValueKind(const rapidjson::Value& json);

} // namespace zu::utility
