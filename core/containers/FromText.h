#pragma once

#include "containers/BoolWords.h"
#include "containers/ListText.h"
#include "containers/NumericConversion.h"
#include "containers/TextNumbers.h"

#include <string>
#include <type_traits>
#include <vector>

namespace zu::containers
{

// Reads a boolean or a number out of a text: as a number first (classic locale, the rest of the
// text ignored), otherwise through the word parser as 1 or 0. Throws std::bad_cast when the text
// is neither; the output is written only on success.
template <PlainScalar T>
void FromText(const std::string& text, T& out)
{
    if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T>)
    {
        if (const auto real = text::ReadReal(text))
        {
            out = ConvertNumber<T>(*real);
            return;
        }
    }
    else if constexpr (std::is_signed_v<T>)
    {
        if (const auto integer = text::ReadSigned(text))
        {
            out = static_cast<T>(*integer);
            return;
        }
    }
    else
    {
        if (const auto integer = text::ReadUnsigned(text))
        {
            out = static_cast<T>(*integer);
            return;
        }
    }
    out = ParseBool<T>(text);
}

// Reads a list text ("[1, 2, 3]", "1 2 3", "1,2,3") element by element. The output is cleared
// first; a piece that does not read throws std::bad_cast and the elements read before it stay.
template <NumericElement E>
void FromText(const std::string& text, std::vector<E>& out)
{
    out.clear();
    for (std::string_view piece : text::SplitListText(text))
    {
        E element{};
        FromText(std::string(piece), element);
        out.push_back(element);
    }
}

} // namespace zu::containers
