/*
 * Decides whether a websocket Origin header names the local host. It extracts the host from the
 * origin text and compares it, case-insensitively, against three fixed names. It also defines the
 * error category that turns a HandshakeError into a boost error_code with a readable message.
 */
#include "network/OriginPolicy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace zu::network
{

namespace
{

// The host of "scheme://host[:port]", or an empty view when the text has no such form.
std::string_view OriginHost(std::string_view origin)
{
    const auto schemeEnd = origin.find("://");
    // A missing "://", or one at the very start, means there is no scheme and therefore no host.
    if (schemeEnd == std::string_view::npos || schemeEnd == 0)
    {
        return {};
    }
    std::string_view authority = origin.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find('/'));
    // Bracketed IPv6 hosts keep their brackets, so "[::1]:80" gives "[::1]". Splitting at the
    // first colon would cut inside the address.
    if (authority.starts_with('['))
    {
        const auto close = authority.find(']');
        return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
    }
    // Without a port, find returns npos and substr keeps the whole authority.
    return authority.substr(0, authority.find(':'));
}

std::string ToLowerAscii(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

bool IsLocalHostOrigin(std::string_view origin)
{
    static constexpr std::array<std::string_view, 3> localHosts{"localhost", "127.0.0.1", "[::1]"};
    const std::string host = ToLowerAscii(OriginHost(origin));
    return std::find(localHosts.begin(), localHosts.end(), host) != localHosts.end();
}

namespace
{

class HandshakeErrorCategoryImpl final : public boost::system::error_category
{
public:
    const char* name() const noexcept override { return "zu.network.handshake"; }

    std::string message(int value) const override
    {
        switch (static_cast<HandshakeError>(value))
        {
        case HandshakeError::ForbiddenOrigin:
            return "handshake refused: the Origin is not a page of the local host";
        }
        return "unknown handshake error";
    }
};

} // namespace

const boost::system::error_category& HandshakeErrorCategory()
{
    static const HandshakeErrorCategoryImpl category;
    return category;
}

boost::system::error_code make_error_code(HandshakeError error)
{
    return {static_cast<int>(error), HandshakeErrorCategory()};
}

} // namespace zu::network
