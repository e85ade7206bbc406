/*
 * Builds and reports the API's argument errors, and turns caller text with a length limit into a
 * std::string.
 */
#include "api/Arguments.h"

#include "error/Error.h"
#include "error/Report.h"

#include <cstring>
#include <string>

namespace zu::api
{
error::Error MakeArgumentError(std::string_view name, std::string_view reason)
{
    // With name "size" and reason "it is zero", the message is: invalid argument "size" because
    // "it is zero".
    std::string message = "invalid argument";
    if (!name.empty())
    {
        message += " \"";
        message += name;
        message += "\"";
    }
    if (!reason.empty())
    {
        message += " because \"";
        message += reason;
        message += "\"";
    }
    return error::Error(error::value::kInvalidArgument, error::GenericCategory, std::move(message));
}

void ReportArgumentError(std::string_view name, std::string_view reason)
{
    error::Report(MakeArgumentError(name, reason));
}

std::string TextArgument(const char* text, uint32_t maximum)
{
    if (text == nullptr)
    {
        return {};
    }
    // strnlen stops at the first NUL or at maximum, whichever comes first, so a maximum of 0 gives
    // an empty string.
    return std::string(text, ::strnlen(text, maximum));
}

} // namespace zu::api
