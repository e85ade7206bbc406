#pragma once

#include "io/SampleHandle.h"
#include "io/UserHeader.h"

namespace zu::dlvo::query
{

// The sample's user header, or the defaults (timecode 00:00:00:00, arrival 0) when it cannot be decoded,
// so that one bad sample never ends a whole query.
UserHeader ReadSampleUserHeader(const io::SampleHandle& sample);

} // namespace zu::dlvo::query
