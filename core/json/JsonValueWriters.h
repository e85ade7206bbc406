#pragma once

#include "json/JsonAssertion.h"
#include "json/JsonStreamWriter.h"

#include <cmath>
#include <cstdint>
#include <string>

// One writer operation per plain value type: the building blocks of the
// JSON form of container values.
namespace zu::containers
{

inline void WriteValue(json::JsonStreamWriter& writer, bool value)
{
    writer.WriteBool(value);
}
inline void WriteValue(json::JsonStreamWriter& writer, int8_t value)
{
    writer.WriteInt(value);
}
inline void WriteValue(json::JsonStreamWriter& writer, int16_t value)
{
    writer.WriteInt(value);
}
inline void WriteValue(json::JsonStreamWriter& writer, int32_t value)
{
    writer.WriteInt(value);
}
inline void WriteValue(json::JsonStreamWriter& writer, uint8_t value)
{
    writer.WriteUInt(value);
}
inline void WriteValue(json::JsonStreamWriter& writer, uint16_t value)
{
    writer.WriteUInt(value);
}
inline void WriteValue(json::JsonStreamWriter& writer, uint32_t value)
{
    writer.WriteUInt(value);
}
inline void WriteValue(json::JsonStreamWriter& writer, int64_t value)
{
    writer.WriteInt64(value);
}
inline void WriteValue(json::JsonStreamWriter& writer, uint64_t value)
{
    writer.WriteUInt64(value);
}

// A non-finite number fails through the writer's error path; it throws here
// even while the assertion switch is off, so no key is left without value.
inline void WriteValue(json::JsonStreamWriter& writer, double value)
{
    writer.WriteDouble(value);
    if (!std::isfinite(value))
    {
        json::ThrowIfJsonAssertionFailed();
    }
}
inline void WriteValue(json::JsonStreamWriter& writer, float value)
{
    WriteValue(writer, static_cast<double>(value));
}

inline void WriteValue(json::JsonStreamWriter& writer, const std::string& value)
{
    writer.WriteString(value);
}

} // namespace zu::containers
