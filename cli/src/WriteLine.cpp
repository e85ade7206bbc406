/*
 * Writes each line with a single write call followed by a flush.
 */
#include "WriteLine.h"

#include <string>

namespace zu::cli
{
void WriteLine(std::ostream& out, std::string_view text)
{
    std::string line;
    // Reserving room for the line end lets the append and the push_back run without a second
    // allocation.
    line.reserve(text.size() + 1);
    line.append(text).push_back('\n');
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.flush();
}
} // namespace zu::cli
