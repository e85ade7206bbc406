#include "preferences/CallerBuffer.h"

#include <algorithm>
#include <cstring>

namespace zu::dlvo
{
std::size_t CopyToCallerBuffer(std::string_view text, std::size_t length, char* buffer)
{
    if (length == 0 || buffer == nullptr)
    {
        return 0;
    }
    std::memset(buffer, 0, length);
    const std::size_t count = std::min(length - 1, text.size());
    std::memcpy(buffer, text.data(), count);
    return count;
}
} // namespace zu::dlvo
