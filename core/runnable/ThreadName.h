#pragma once

#include <cstddef>
#include <string_view>

namespace zu::runnable
{

// Longest thread name Linux accepts, in bytes (without the terminator).
inline constexpr std::size_t MaxThreadNameLength = 15;

// The name cut to MaxThreadNameLength bytes, never inside a UTF-8 sequence.
std::string_view FitThreadName(std::string_view name);

// Names the calling thread; a failure is ignored.
void SetCurrentThreadName(std::string_view name);

} // namespace zu::runnable
