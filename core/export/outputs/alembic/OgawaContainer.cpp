/*
 * ByteSink appends little-endian encodings to a vector it borrows. OgawaBuilder uses it to append
 * data blocks and groups to its own buffer after the 16-byte header, and returns each one's
 * position as a slot. Finish writes the root group's position into the header and hands the buffer
 * over.
 */
#include "export/outputs/alembic/OgawaContainer.h"

#include <bit>

namespace zu::dlvo::exporter::alembic
{

void ByteSink::Integer(uint64_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
    {
        bytes_->push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void ByteSink::F64(double value)
{
    // The double's bit pattern is written as 8 bytes.
    Integer(std::bit_cast<uint64_t>(value), 8);
}

void ByteSink::U32WithHint(uint32_t value, uint32_t hint)
{
    // Hint 0 gives 1 byte, hint 1 gives 2, and any other hint gives 4. Higher bytes are dropped,
    // so 300 with hint 0 is written as 0x2C.
    Integer(value, hint == 0 ? 1 : (hint == 1 ? 2 : 4));
}

void ByteSink::Bytes(const void* data, std::size_t size)
{
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes_->insert(bytes_->end(), begin, begin + size);
}

OgawaBuilder::OgawaBuilder()
    // "Ogawa", the frozen byte (set only once the whole archive is on disk), version 0x0001 and the root
    // position, set by Finish.
    : bytes_{'O', 'g', 'a', 'w', 'a', 0x00, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}
{
}

uint64_t OgawaBuilder::AddData(std::initializer_list<std::span<const uint8_t>> parts)
{
    uint64_t size = 0;
    for (const auto& part : parts)
    {
        size += part.size();
    }
    if (size == 0)
    {
        return kEmptyData;
    }
    // The position is taken before the size word is written, so the slot points at that size word.
    const uint64_t position = bytes_.size();
    ByteSink sink(bytes_);
    sink.U64(size);
    for (const auto& part : parts)
    {
        sink.Bytes(part.data(), part.size());
    }
    // The top bit marks the slot as data, so positions have to stay below 2^63.
    return position | kEmptyData;
}

uint64_t OgawaBuilder::AddGroup(std::span<const uint64_t> slots)
{
    if (slots.empty())
    {
        return kEmptyGroup;
    }
    const uint64_t position = bytes_.size();
    ByteSink sink(bytes_);
    sink.U64(slots.size());
    for (const uint64_t slot : slots)
    {
        sink.U64(slot);
    }
    // Groups carry no tag bit, and because the header fills bytes 0 to 15, no real group can be
    // confused with kEmptyGroup.
    return position;
}

std::vector<uint8_t> OgawaBuilder::Finish(uint64_t rootGroup)
{
    for (int i = 0; i < 8; ++i)
    {
        // Header bytes 8 to 15 hold the root position, lowest byte first.
        bytes_[8 + i] = static_cast<uint8_t>(rootGroup >> (8 * i));
    }
    // The buffer is moved out, so the builder no longer holds the container.
    return std::move(bytes_);
}

} // namespace zu::dlvo::exporter::alembic
