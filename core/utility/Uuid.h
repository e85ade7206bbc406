#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zu::utility
{

// True when the whole text is 8-4-4-4-12 hexadecimal digits (either case)
// and not the nil UUID.
bool IsValidUuid(std::string_view text);

// The first usable UUID inside the text (nil matches skipped), or empty.
std::optional<std::string> FindUuid(const std::string& text);

} // namespace zu::utility
