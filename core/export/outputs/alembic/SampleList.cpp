/*
 * Each encoder adds one sample by passing Append a lambda that writes straight into the list's
 * shared byte buffer. Scalars count as one element and arrays as their value count.
 */
#include "export/outputs/alembic/SampleList.h"

#include <bit>

namespace zu::dlvo::exporter::alembic
{

void EncodeDoubles(SampleList& samples, std::span<const double> values)
{
    // All the values form one sample with element count 1, so n doubles make a single sample of 8n
    // bytes.
    samples.Append(1,
                   [values](ByteSink& sink)
                   {
                       for (const double value : values)
                       {
                           sink.F64(value);
                       }
                   });
}

void EncodeFloat(SampleList& samples, float value)
{
    // The float's raw bit pattern is written as 4 bytes.
    samples.Append(1, [value](ByteSink& sink) { sink.U32(std::bit_cast<uint32_t>(value)); });
}

void EncodeBool(SampleList& samples, bool value)
{
    // Written as one byte holding 1 or 0.
    EncodeUInt8(samples, value ? 1 : 0);
}

void EncodeUInt8(SampleList& samples, uint8_t value)
{
    samples.Append(1, [value](ByteSink& sink) { sink.U8(value); });
}

void EncodeString(SampleList& samples, std::string_view text)
{
    samples.Append(1,
                   [text](ByteSink& sink)
                   {
                       sink.Text(text);
                       // The terminator is counted in the sample, so "ab" takes 3 bytes.
                       sink.U8(0);
                   });
}

void EncodeUInt32Array(SampleList& samples, std::span<const uint32_t> values)
{
    // The lambda holds only the span, but Append runs it at once, so the values need to live only
    // for this call.
    samples.Append(values.size(),
                   [values](ByteSink& sink)
                   {
                       for (const uint32_t value : values)
                       {
                           sink.U32(value);
                       }
                   });
}

void EncodeEmptyArray(SampleList& samples)
{
    // Zero elements and zero bytes.
    samples.Append(0, [](ByteSink&) {});
}

} // namespace zu::dlvo::exporter::alembic
