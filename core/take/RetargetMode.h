#pragma once

#include <cstdint>

namespace zu::dlvo::take
{

// What the export retargets every camera sample to; stored as a byte and set unchecked. Unchanged and
// every value above SecondSampleArea leave the camera as recorded.
enum class RetargetMode : uint8_t
{
    ContextValues = 0,
    Unchanged = 1,
    FirstSampleArea = 2,
    SecondSampleArea = 3,
};

} // namespace zu::dlvo::take
