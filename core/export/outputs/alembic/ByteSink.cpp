/*
 * Encodes integers and doubles into the referenced vector in little-endian order.
 */
#include "export/outputs/alembic/ByteSink.h"

#include <bit>

namespace zu::dlvo::exporter::alembic
{

void ByteSink::Integer(uint64_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
    {
        // The lowest byte goes first; bytes above byteCount are dropped.
        bytes_->push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void ByteSink::F64(double value)
{
    // Writes the double's raw bit pattern unchanged.
    Integer(std::bit_cast<uint64_t>(value), 8);
}

void ByteSink::U32WithHint(uint32_t value, uint32_t hint)
{
    // Any hint above 1 writes four bytes.
    Integer(value, hint == 0 ? 1 : (hint == 1 ? 2 : 4));
}

void ByteSink::Bytes(const void* data, std::size_t size)
{
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes_->insert(bytes_->end(), begin, begin + size);
}

} // namespace zu::dlvo::exporter::alembic
