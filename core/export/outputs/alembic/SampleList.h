#pragma once

#include "export/outputs/alembic/OgawaContainer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zu::dlvo::exporter::alembic
{

// One sample of a scalar or array property: its little-endian bytes (strings with their NUL) and, for
// arrays, how many elements of `extent` values it holds.
struct PropertySample
{
    std::vector<uint8_t> bytes;
    uint64_t elementCount = 1;

    bool operator==(const PropertySample&) const = default;
};

// A sample as a SampleList holds it.
struct SampleView
{
    std::span<const uint8_t> bytes;
    uint64_t elementCount = 1;
};

// A property's samples in their order, their bytes one after the other in one buffer: a long take's
// property costs two growing vectors instead of an allocation per sample.
class SampleList
{
public:
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    // Room for `count` samples of `bytesPerSample` bytes.
    void reserve(std::size_t count, std::size_t bytesPerSample)
    {
        ends_.reserve(count);
        bytes_.reserve(count * bytesPerSample);
    }

    void push_back(const PropertySample& sample)
    {
        Append(sample.elementCount,
               [&sample](ByteSink& sink) { sink.Bytes(sample.bytes.data(), sample.bytes.size()); });
    }
    // Appends the sample that `write` writes into the sink it is given.
    template <typename Write>
    void Append(uint64_t elementCount, Write write)
    {
        ByteSink sink(bytes_);
        write(sink);
        ends_.push_back(End{bytes_.size(), elementCount});
    }

    SampleView operator[](std::size_t index) const
    {
        const std::size_t begin = index == 0 ? 0 : ends_[index - 1].offset;
        return {std::span<const uint8_t>(bytes_.data() + begin, ends_[index].offset - begin),
                ends_[index].elementCount};
    }

private:
    struct End
    {
        std::size_t offset;
        uint64_t elementCount;
    };

    std::vector<uint8_t> bytes_;
    std::vector<End> ends_;
};

// Samples appended to a property's list in the archive's byte form (little-endian values; strings with
// their NUL).
void EncodeDoubles(SampleList& samples, std::span<const double> values);
void EncodeFloat(SampleList& samples, float value);
void EncodeBool(SampleList& samples, bool value);
void EncodeUInt8(SampleList& samples, uint8_t value);
void EncodeString(SampleList& samples, std::string_view text);
// An array sample of `values`, one value per element.
void EncodeUInt32Array(SampleList& samples, std::span<const uint32_t> values);
// An array sample without elements.
void EncodeEmptyArray(SampleList& samples);

} // namespace zu::dlvo::exporter::alembic
