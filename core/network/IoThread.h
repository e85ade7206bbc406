#pragma once

#include "network/NetworkTypes.h"

#include <memory>

namespace zu::network
{

// The body of a server's I/O thread. An exception escaping a handler is logged
// and the context is run again unless it was stopped: it must never end the
// process. The thread shares the context, so the context outlives a thread that
// was detached because its server was destroyed on it.
void RunIoContext(std::shared_ptr<net::io_context> ioContext) noexcept;

} // namespace zu::network
