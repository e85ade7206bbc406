/*
 * Cuts thread names to the Linux limit and applies them. The cut falls on a UTF-8 lead byte, and
 * the result is a view into the caller's text, copied for NUL termination.
 */
#include "runnable/ThreadName.h"

#include <pthread.h>
#include <string>

namespace zu::runnable
{
namespace
{

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

} // namespace

std::string_view FitThreadName(std::string_view name)
{
    if (name.size() <= MaxThreadNameLength)
    {
        return name;
    }
    std::size_t length = MaxThreadNameLength;
    // The size is above 15 here, so name[15] exists. If it is a continuation byte, the cut moves
    // back to the start of that sequence.
    while (length > 0 && IsUtf8Continuation(name[length]))
    {
        --length;
    }
    return name.substr(0, length);
}

void SetCurrentThreadName(std::string_view name)
{
    // Longer names make pthread_setname_np fail with ERANGE.
    const std::string fitted(FitThreadName(name));
    pthread_setname_np(pthread_self(), fitted.c_str());
}

} // namespace zu::runnable
