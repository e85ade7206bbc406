#pragma once

#include <string_view>

namespace zu::network
{

// Whether a handshake's Origin header names a page of the local host
// (localhost, 127.0.0.1 or [::1], any scheme and port). Without this check any
// web page open in the user's browser could read the log stream.
bool IsLocalHostOrigin(std::string_view origin);

} // namespace zu::network
