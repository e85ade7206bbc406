/*
 * Filters samples by the timecode in their user header.
 */
#include "query/HeaderTCPredicate.h"

#include "query/SampleUserHeader.h"
#include "time/TimecodeRange.h"

namespace zu::dlvo::query
{

bool HeaderTCPredicate::Evaluate(const io::SampleHandle& sample) const
{
    if (!start_)
    {
        return true;
    }
    // The header is read only when a start is set, so the filter without bounds never touches it.
    // Range containment is left to TimecodeRange.
    const time::Timecode timecode = ReadSampleUserHeader(sample).timecode;
    if (!end_)
    {
        return timecode == *start_;
    }
    return time::TimecodeRange(*start_, *end_).Contains(timecode);
}

} // namespace zu::dlvo::query
