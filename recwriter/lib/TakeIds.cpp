/*
 * Makes a version-4 UUID text from 16 generator draws, keeping the low byte of each draw.
 */
#include "TakeIds.h"

#include <array>
#include <cstdint>
#include <fmt/format.h>

namespace zu::recwriter
{

std::string MakeTakeId(std::mt19937_64& random)
{
    std::array<uint8_t, 16> bytes{};
    for (auto& byte : bytes)
    {
        byte = static_cast<uint8_t>(random());
    }
    // Sets the version nibble to 4 and the top two variant bits to binary 10.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 hex grouping.
        if (i == 4 || i == 6 || i == 8 || i == 10)
        {
            text += '-';
        }
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

} // namespace zu::recwriter
