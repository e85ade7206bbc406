/*
 * Builds property samples by writing values through a ByteSink into each sample's own byte buffer.
 */
#include "SampleEncoding.h"

#include "ByteSink.h"

#include <bit>

namespace zu::dlvo::alembic
{

PropertySample EncodeDoubles(std::span<const double> values)
{
    PropertySample sample;
    ByteSink sink(sample.bytes);
    for (const double value : values)
    {
        sink.F64(value);
    }
    return sample;
}

PropertySample EncodeFloat(float value)
{
    PropertySample sample;
    // The float's bit pattern goes out as a 32-bit value, so no conversion rounds it.
    ByteSink(sample.bytes).U32(std::bit_cast<uint32_t>(value));
    return sample;
}

PropertySample EncodeBool(bool value)
{
    // A bool is stored as a single byte, 1 or 0.
    return EncodeUInt8(value ? 1 : 0);
}

PropertySample EncodeUInt8(uint8_t value)
{
    PropertySample sample;
    sample.bytes.push_back(value);
    return sample;
}

PropertySample EncodeString(std::string_view text)
{
    PropertySample sample;
    ByteSink sink(sample.bytes);
    sink.Text(text);
    // The NUL is appended after the text, so an empty string still encodes as one byte.
    sink.U8(0);
    return sample;
}

PropertySample EncodeUInt32Array(std::span<const uint32_t> values)
{
    PropertySample sample;
    ByteSink sink(sample.bytes);
    for (const uint32_t value : values)
    {
        sink.U32(value);
    }
    // Only the array encoders set elementCount from their input; EncodeEmptyArray sets it to 0.
    sample.elementCount = values.size();
    return sample;
}

PropertySample EncodeEmptyArray()
{
    return PropertySample{{}, 0};
}

} // namespace zu::dlvo::alembic
