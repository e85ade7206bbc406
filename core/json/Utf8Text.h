#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zu::json
{

/// The length of the valid UTF-8 sequence that starts at position, or 0 when the byte there starts none
/// (stray continuation bytes, overlong forms, surrogates, code points above U+10FFFF, cut sequences).
std::size_t ValidUtf8SequenceLength(std::string_view text, std::size_t position);

/// The text with every byte that is no part of a valid UTF-8 sequence replaced by U+FFFD; nothing when
/// the text is valid already, so the common case copies nothing.
std::optional<std::string> RepairUtf8(std::string_view text);

} // namespace zu::json
