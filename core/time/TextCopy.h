#pragma once

#include <cstddef>
#include <string_view>

namespace zu::time::detail
{

// Copies at most maxLength characters of text and a terminating zero into out. The
// text operations get no buffer length; their callers provide room for every text of a
// normalised value, so a longer text is cut instead of overrunning the buffer.
void CopyText(std::string_view text, char* out, std::size_t maxLength);

} // namespace zu::time::detail
