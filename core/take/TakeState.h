#pragma once

#include <cstdint>

namespace zu::dlvo::take
{

// The recorder's verdict on a take: this value means it recorded without error; any other means an error.
inline constexpr int32_t kTakeStateNoError = 1;

// "noerror" for the no-error state, "error" for any other.
const char* TakeStateToString(int32_t state);

} // namespace zu::dlvo::take
