#pragma once

#include <boost/system/error_code.hpp>

#include <string_view>
#include <type_traits>

namespace zu::network
{

// Whether a handshake's Origin header names a page of the local host
// (localhost, 127.0.0.1 or [::1], any scheme and port). Without this check any
// web page open in the user's browser could read the log stream.
bool IsLocalHostOrigin(std::string_view origin);

// Reasons for which the server itself refuses a websocket handshake.
enum class HandshakeError
{
    ForbiddenOrigin = 1,
};

const boost::system::error_category& HandshakeErrorCategory();

boost::system::error_code make_error_code(HandshakeError error);

} // namespace zu::network

template <>
struct boost::system::is_error_code_enum<zu::network::HandshakeError> : std::true_type
{
};
