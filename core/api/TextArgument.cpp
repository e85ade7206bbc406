/*
 * Turns one bounded C text argument into a string, reading at most maximum bytes.
 */
#include "api/TextArgument.h"

#include <cstring>

namespace zu::api
{

std::string TextArgument(const char* text, uint32_t maximum)
{
    if (text == nullptr)
    {
        return {};
    }
    return std::string(text, ::strnlen(text, maximum));
}

} // namespace zu::api
