/*
 * Turns a hex text into bytes, two digits per byte.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zu::testing
{

inline std::vector<uint8_t> FromHex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    // A trailing odd digit is ignored, and std::stoi throws on a pair that does not start with a
    // hex digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

} // namespace zu::testing
