#pragma once

#include <string_view>
#include <vector>

namespace zu::containers::text
{

// Splits a list text at every run of '[', ',', ']' and white space (space, \t, \n, \v, \f, \r) and
// drops empty pieces. A linear scan: list texts come from outside (JSON strings), and a
// regex-based split recurses per separator byte and can overflow the stack on long runs.
std::vector<std::string_view> SplitListText(std::string_view text);

} // namespace zu::containers::text
