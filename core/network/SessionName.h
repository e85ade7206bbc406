#pragma once

#include <cstdint>
#include <string>

namespace zu::network
{

// "Session_" and the number, zero-padded to at least three digits: Session_007, Session_1000.
std::string FormatSessionName(std::uint32_t number);

// The name of the next session constructed in this process; numbers start at 0.
std::string NextSessionName();

} // namespace zu::network
