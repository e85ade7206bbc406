/*
 * Filters samples by the arrival time in their user header.
 */
#include "query/HeaderArrivalTimePredicate.h"

#include "query/SampleUserHeader.h"

namespace zu::dlvo::query
{

bool HeaderArrivalTimePredicate::Evaluate(const io::SampleHandle& sample) const
{
    if (!start_)
    {
        return true;
    }
    // The header is read only once a start is set. For example, start 1000 and end 2000 pass 1000
    // and 2000 but not 2001.
    const int64_t arrival = ReadSampleUserHeader(sample).arrivalTime;
    if (!end_)
    {
        return arrival == *start_;
    }
    return *start_ <= arrival && arrival <= *end_;
}

} // namespace zu::dlvo::query
