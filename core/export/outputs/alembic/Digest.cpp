/*
 * Packs a Digest's two words into 16 bytes, each word lowest byte first, whatever the host's byte
 * order.
 */
#include "export/outputs/alembic/Digest.h"

namespace zu::dlvo::exporter::alembic
{

std::array<uint8_t, 16> Digest::ToBytes() const
{
    std::array<uint8_t, 16> bytes{};
    for (int i = 0; i < 8; ++i)
    {
        bytes[i] = static_cast<uint8_t>(first >> (8 * i));
        bytes[8 + i] = static_cast<uint8_t>(second >> (8 * i));
    }
    return bytes;
}

} // namespace zu::dlvo::exporter::alembic
