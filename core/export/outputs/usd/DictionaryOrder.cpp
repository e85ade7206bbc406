/*
 * Orders property names for the text format in two passes: a case-folded comparison decides first,
 * and only names that fold to the same string fall back to a plain byte comparison.
 */
#include "export/outputs/usd/DictionaryOrder.h"

#include <algorithm>
#include <cctype>

namespace zu::dlvo::exporter::usd
{

namespace
{

unsigned char Folded(char c)
{
    // The char goes through unsigned char first because std::tolower is undefined for negative
    // values other than EOF.
    return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

bool DictionaryLess(std::string_view left, std::string_view right)
{
    // "focusDistance" against "fStop" folds to "focusdistance" against "fstop"; 'o' < 's', so it
    // sorts first.
    const bool foldedLess =
        std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                     [](char a, char b) { return Folded(a) < Folded(b); });
    if (foldedLess)
    {
        return true;
    }
    const bool foldedGreater =
        std::lexicographical_compare(right.begin(), right.end(), left.begin(), left.end(),
                                     [](char a, char b) { return Folded(a) < Folded(b); });
    // Reached only when neither folded string is less, i.e. they fold equal: "A" (65) then sorts
    // before "a" (97).
    return !foldedGreater && left < right;
}

} // namespace zu::dlvo::exporter::usd
