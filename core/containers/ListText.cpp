/*
 * Splits list texts into the pieces between separator runs without copying. The pieces view the
 * caller's text and live only as long as it does.
 */
#include "containers/ListText.h"

namespace zu::containers::text
{

namespace
{

bool IsListSeparator(char c)
{
    switch (c)
    {
    case '[':
    case ',':
    case ']':
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return true;
    default:
        return false;
    }
}

} // namespace

std::vector<std::string_view> SplitListText(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t position = 0;
    while (position < text.size())
    {
        while (position < text.size() && IsListSeparator(text[position]))
        {
            ++position;
        }
        const std::size_t begin = position;
        while (position < text.size() && !IsListSeparator(text[position]))
        {
            ++position;
        }
        // In "[1,, 2]", "1" and "2" are read, and the final "]" leaves an empty piece that is
        // dropped.
        if (position > begin)
        {
            pieces.push_back(text.substr(begin, position - begin));
        }
    }
    return pieces;
}

} // namespace zu::containers::text
