#pragma once

#include <exception>

namespace zu::api
{

// Runs a creating export's body; nothing may cross the exported interface, so an exception (only
// std::bad_alloc is expected) gives null.
template <class Body>
auto NullOnException(Body&& body) noexcept -> decltype(body())
{
    try
    {
        return body();
    }
    catch (...)
    {
        return nullptr;
    }
}

} // namespace zu::api
