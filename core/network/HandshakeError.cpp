/*
 * Makes HandshakeError usable as a Boost.System error code. One category object names the domain
 * and turns values into messages. make_error_code, found by argument-dependent lookup, pairs a
 * value with that category.
 */
#include "network/HandshakeError.h"

#include <string>

namespace zu::network
{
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
        // Values with no case, such as 0, fall through to here.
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
