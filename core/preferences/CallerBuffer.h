#pragma once

#include <cstddef>
#include <string_view>

namespace zu::dlvo
{
// Copies a text result into a caller's buffer: the whole buffer is zero-filled, then at most
// length - 1 bytes are copied, so the text is always terminated. A length of 0 (or a null buffer)
// writes nothing. Returns the number of bytes copied.
std::size_t CopyToCallerBuffer(std::string_view text, std::size_t length, char* buffer);
} // namespace zu::dlvo
