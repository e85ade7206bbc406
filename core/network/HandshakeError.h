#pragma once

#include <boost/system/error_code.hpp>

#include <type_traits>

namespace zu::network
{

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
