#pragma once

#include <array>
#include <cstdint>

namespace zu::dlvo::exporter::alembic
{

// A 128-bit hash as two 64-bit words; stored in archives as the little-endian bytes of the first word
// then of the second.
struct Digest
{
    uint64_t first = 0;
    uint64_t second = 0;

    bool operator==(const Digest&) const = default;

    std::array<uint8_t, 16> ToBytes() const;
};

} // namespace zu::dlvo::exporter::alembic
