/*
 * Holds an inclusive pair of timecodes and answers membership, treating a start after the end as a
 * span across midnight. Membership and wrapping both rest on Timecode::IsAfter, so only hours,
 * minutes, seconds, frames and field matter and the flags are ignored. The clamping constructor
 * uses Clamp to choose how a requested range is cut to bounds, depending on which of the two
 * wraps.
 */
#include "time/TimecodeRange.h"

namespace zu::time
{

namespace
{

const Timecode& Later(const Timecode& first, const Timecode& second)
{
    // On a tie the first is returned.
    return second.IsAfter(first) ? second : first;
}

const Timecode& Earlier(const Timecode& first, const Timecode& second)
{
    // On a tie the first is returned.
    return first.IsAfter(second) ? second : first;
}

// Each end of the range that lies within the bounds, past midnight or not, stays; the
// others become the bounds' ends.
TimecodeRange KeepEndsWithinBounds(const TimecodeRange& range, const TimecodeRange& bounds)
{
    // Each end is checked on its own: range 10:00–14:00 in bounds 12:00–18:00 gives 12:00–14:00.
    const Timecode& start = bounds.Contains(*range.GetStart()) ? *range.GetStart() : *bounds.GetStart();
    const Timecode& end = bounds.Contains(*range.GetEnd()) ? *range.GetEnd() : *bounds.GetEnd();
    return TimecodeRange(start, end);
}

// Both past midnight (or the range a single point): the overlap around midnight.
TimecodeRange IntersectAcrossMidnight(const TimecodeRange& range, const TimecodeRange& bounds)
{
    // Range 22:00–02:00 in bounds 23:00–01:00 gives the later start 23:00 and the earlier end
    // 01:00.
    return TimecodeRange(Later(*range.GetStart(), *bounds.GetStart()),
                         Earlier(*range.GetEnd(), *bounds.GetEnd()));
}

TimecodeRange Clamp(const TimecodeRange& range, const TimecodeRange& bounds)
{
    if (!bounds.IsWrapping())
    {
        // Plain bounds cannot hold a wrapping range, so the bounds are returned whole.
        return range.IsWrapping() ? bounds : KeepEndsWithinBounds(range, bounds);
    }
    // Reached only with wrapping bounds; a range whose start is at or after its end wraps too or
    // is a single point.
    if (range.GetStart()->IsAfterOrEqual(*range.GetEnd()))
    {
        return IntersectAcrossMidnight(range, bounds);
    }
    // A plain range in wrapping bounds keeps the ends that fall in either part: range 01:00–05:00
    // in bounds 22:00–02:00 gives 01:00–02:00.
    return KeepEndsWithinBounds(range, bounds);
}

} // namespace

TimecodeRange::TimecodeRange(const Timecode& start, const Timecode& end) : start_(start), end_(end) {}

TimecodeRange::TimecodeRange(const TimecodeRange& range, const TimecodeRange& bounds)
    : TimecodeRange(Clamp(range, bounds))
{
}

const utility::TypeInfo& TimecodeRange::GetTypeInfo() const
{
    return utility::TypeInfoOf<ITimecodeRange>();
}

bool TimecodeRange::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    // Only a concrete TimecodeRange is copied; anything else gives false and changes nothing.
    const auto* source = dynamic_cast<const TimecodeRange*>(other);
    if (source == nullptr)
    {
        return false;
    }
    start_ = source->start_;
    end_ = source->end_;
    return true;
}

bool TimecodeRange::Equals(const utility::IObject* other) const
{
    if (other == this)
    {
        return true;
    }
    const auto* range = dynamic_cast<const TimecodeRange*>(other);
    return range != nullptr && *this == *range;
}

utility::IObject* TimecodeRange::NewInstance() const
{
    return new TimecodeRange();
}

const Timecode* TimecodeRange::GetStart() const
{
    return &start_;
}

Timecode* TimecodeRange::GetStart()
{
    return &start_;
}

const Timecode* TimecodeRange::GetEnd() const
{
    return &end_;
}

Timecode* TimecodeRange::GetEnd()
{
    return &end_;
}

bool TimecodeRange::Contains(const ITimecode* timecode) const
{
    // Null, or an ITimecode that is not a concrete Timecode, is never contained.
    const auto* concrete = dynamic_cast<const Timecode*>(timecode);
    return concrete != nullptr && Contains(*concrete);
}

bool TimecodeRange::Contains(const ITimecodeRange* range) const
{
    // Only the two ends are tested, not the span between them.
    return range != nullptr && Contains(range->GetStart()) && Contains(range->GetEnd());
}

bool TimecodeRange::Contains(const Timecode& timecode) const
{
    if (IsWrapping())
    {
        // Across midnight a timecode is inside when it is at or after the start, or at or before
        // the end: 23:00–01:00 holds 00:30.
        return timecode.IsAfterOrEqual(start_) || !timecode.IsAfter(end_);
    }
    // Both ends are inclusive.
    return !start_.IsAfter(timecode) && !timecode.IsAfter(end_);
}

void TimecodeRange::SetStart(const ITimecode* start)
{
    // Null or a non-concrete timecode is ignored, and the start keeps its value.
    if (const auto* concrete = dynamic_cast<const Timecode*>(start))
    {
        start_ = *concrete;
    }
}

void TimecodeRange::SetEnd(const ITimecode* end)
{
    // Null or a non-concrete timecode is ignored, and the end keeps its value.
    if (const auto* concrete = dynamic_cast<const Timecode*>(end))
    {
        end_ = *concrete;
    }
}

bool TimecodeRange::IsWrapping() const
{
    // Equal ends do not wrap; the range is then a single point.
    return start_.IsAfter(end_);
}

bool operator==(const TimecodeRange& left, const TimecodeRange& right)
{
    // Uses Timecode equality, so the flags count here.
    return left.start_ == right.start_ && left.end_ == right.end_;
}

} // namespace zu::time
