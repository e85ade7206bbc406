// The timecode-range argument of an export, as the JSON facade reads it. Reading must never throw.
#include "FuzzSupport.h"
#include "TimecodeRangeArgument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    zu::fuzz::SilenceLogging();
    const auto range = zu::api::ReadTimecodeRangeArgument(zu::fuzz::TextOf(data, size));
    (void)range;
    return 0;
}
