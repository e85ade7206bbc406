#pragma once

#include <cstdint>
#include <string>

namespace zu::api
{
// One error record as the facade reports it: the core's records and its own alike.
struct ErrorRecord
{
    std::int32_t value = 0;
    std::string category;
    std::string message;

    friend bool operator==(const ErrorRecord&, const ErrorRecord&) = default;
};
} // namespace zu::api
