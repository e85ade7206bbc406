/*
 * Formats a record as one line of text; an empty message is left out just as a missing one is.
 */
#include "error/Error.h"

#include <fmt/format.h>

namespace zu::error
{

std::string ToString(const Error& error)
{
    std::string text = fmt::format("code {:d}, {} category", error.value, error.CategoryName());
    if (error.message && !error.message->empty())
    {
        text += fmt::format(", \"{}\"", *error.message);
    }
    return text;
}

} // namespace zu::error
