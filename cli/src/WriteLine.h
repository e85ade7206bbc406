#pragma once

#include <ostream>
#include <string_view>

namespace zu::cli
{
// Writes the text and its line end in one write and flushes. The core's console log writes whole lines
// to the same standard stream from its own thread; a line written in pieces could have one of those
// lines spliced into it.
void WriteLine(std::ostream& out, std::string_view text);
} // namespace zu::cli
