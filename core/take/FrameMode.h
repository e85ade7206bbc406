#pragma once

#include <cstdint>

namespace zu::dlvo::take
{

// How the frames of a take were recorded; stored as a byte and set unchecked.
enum class FrameMode : uint8_t
{
    Progressive = 0,
    Interlaced = 1,
    PSF = 2,
    Undefined = 3,
};

} // namespace zu::dlvo::take
