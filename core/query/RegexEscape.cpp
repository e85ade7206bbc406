/*
 * Escapes regular-expression metacharacters in one pass, putting a backslash before each one and
 * copying every other character unchanged.
 */
#include "query/RegexEscape.h"

namespace zu::dlvo::query
{
namespace
{

constexpr std::string_view kMetacharacters = R"(\^$.|?*+()[]{})";

} // namespace

std::string EscapeRegex(std::string_view text)
{
    std::string escaped;
    // Twice the input size covers the case where every character needs a backslash.
    escaped.reserve(text.size() * 2);
    for (const char c : text)
    {
        if (kMetacharacters.find(c) != std::string_view::npos)
        {
            escaped.push_back('\\');
        }
        escaped.push_back(c);
    }
    return escaped;
}

} // namespace zu::dlvo::query
