#pragma once

#include "io/UserHeader.h"

#include <cstdint>
#include <span>

namespace zu::dlvo
{

// Reads the user-header text archive directly when it is exactly in the form the archive writer of this
// build gives it: the "22 serialization::archive" signature with this library's archive version, class
// information "0 0", each binary value as eleven base64 characters and one "=", each number as plain
// digits within its type, the tokens apart by blanks and line ends, the last one ended by a blank, a line
// end or the zero fill. For such a text the archive library reads the very same values, so the header is
// filled as it would fill it and true is returned. Any other text, and any program whose global locale is
// not the classic one, gives false and leaves the header untouched: the archive library reads it then, with
// its own errors and log lines.
bool ReadPlainUserHeaderText(std::span<const uint8_t> block, UserHeader& userHeader);

} // namespace zu::dlvo
