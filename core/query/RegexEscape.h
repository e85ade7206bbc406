#pragma once

#include <string>
#include <string_view>

namespace zu::dlvo::query
{

// The text with every regular-expression metacharacter escaped, so that as a (Perl-syntax) expression it
// matches exactly itself.
std::string EscapeRegex(std::string_view text);

} // namespace zu::dlvo::query
