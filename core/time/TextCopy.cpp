/*
 * Writes a zero-terminated copy cut to maxLength characters. A null buffer is skipped; otherwise
 * out needs maxLength + 1 bytes.
 */
#include "time/TextCopy.h"

#include <algorithm>
#include <cstring>

namespace zu::time::detail
{

void CopyText(std::string_view text, char* out, std::size_t maxLength)
{
    if (out == nullptr)
    {
        return;
    }
    const std::size_t length = std::min(text.size(), maxLength);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

} // namespace zu::time::detail
