#pragma once

#include "time/TimePointRange.h"
#include "time/Timecode.h"
#include "time/TimecodeRange.h"
#include "zu/containers/Containers.h"

// Readers of the time objects of a take file; a value that holds no compound object gives the default,
// and so does every member that is missing or does not convert, each on its own.
namespace zu::dlvo::take
{

// "hours", "minutes", "seconds", "frames", "field", "is_drop_frame", "is_interlaced", normalised like
// the timecode's normalising constructor (carries, hours modulo 24, frames at most 199).
time::Timecode ReadTimecode(const containers::ITypelessObject* value, const time::Timecode& defaultValue);
time::Timecode ReadTimecode(const containers::ICompoundObject& compound, const char* name,
                            const time::Timecode& defaultValue);

// "start" and "end" timecodes.
time::TimecodeRange ReadTimecodeRange(const containers::ITypelessObject* value,
                                      const time::TimecodeRange& defaultValue);
time::TimecodeRange ReadTimecodeRange(const containers::ICompoundObject& compound, const char* name,
                                      const time::TimecodeRange& defaultValue);

// "start" and "end" UTC time texts.
time::TimePointRange ReadTimePointRange(const containers::ITypelessObject* value,
                                        const time::TimePointRange& defaultValue);
time::TimePointRange ReadTimePointRange(const containers::ICompoundObject& compound, const char* name,
                                        const time::TimePointRange& defaultValue);

} // namespace zu::dlvo::take
