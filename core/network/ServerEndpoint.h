#pragma once

#include <cstdint>
#include <string>

namespace zu::network
{

// Where a server listens and how many threads run its I/O context.
struct ServerEndpoint
{
    // A numeric IPv6 or IPv4 address, for example "127.0.0.1"; host names are refused.
    std::string address;
    // 0 lets the system pick a free port.
    std::uint16_t port = 0;
    // Threads that run the I/O context; 0 leaves that to another owner of the context.
    std::uint16_t threads = 0;
};

} // namespace zu::network
