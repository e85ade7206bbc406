#pragma once

#include <chrono>
#include <cstddef>

namespace zu::network
{

// Limits of one websocket session. The defaults are the shipped values; tests
// shorten the timeouts and the queue so that they finish quickly.
struct WebsocketSessionSettings
{
    // Covers reading the upgrade request and answering it.
    std::chrono::steady_clock::duration handshakeTimeout = std::chrono::seconds(30);
    // A peer silent for this long (pings unanswered) is disconnected.
    std::chrono::steady_clock::duration idleTimeout = std::chrono::seconds(300);
    // Messages waiting for one client; a client that falls this far behind is dropped
    // rather than letting the server's memory grow without end.
    std::size_t maxQueuedMessages = 1024;
    // Largest message a client may send; what clients send is discarded anyway.
    std::size_t readLimit = 64 * 1024;
};

} // namespace zu::network
