/*
 * A range holds two TimePoint copies with inclusive ends, and nothing orders them. The clamping
 * constructor fits one range into another end by end. The interface setters accept only concrete
 * TimePoint objects. The getters hand out pointers to the members themselves.
 */
#include "time/TimePointRange.h"

namespace zu::time
{

namespace
{

// Strict: a range whose start equals its end does not count as starting before it ends.
bool StartsBeforeItEnds(const TimePointRange& range)
{
    return *range.GetStart() < *range.GetEnd();
}

TimePointRange Clamp(const TimePointRange& range, const TimePointRange& bounds)
{
    if (!StartsBeforeItEnds(range) || !StartsBeforeItEnds(bounds))
    {
        // A reversed or empty range, or reversed bounds, yields the bounds unchanged.
        return bounds;
    }
    // Each end is judged alone. With bounds [10,40], range [20,60] gives [20,40], and range [0,5]
    // gives [10,40] because both ends fall outside.
    const TimePoint& start = bounds.Contains(*range.GetStart()) ? *range.GetStart() : *bounds.GetStart();
    const TimePoint& end = bounds.Contains(*range.GetEnd()) ? *range.GetEnd() : *bounds.GetEnd();
    // The references point into range or bounds, which outlive this call.
    return TimePointRange(start, end);
}

} // namespace

TimePointRange::TimePointRange(const TimePoint& start, const TimePoint& end) : start_(start), end_(end) {}

TimePointRange::TimePointRange(const TimePointRange& range, const TimePointRange& bounds)
    : TimePointRange(Clamp(range, bounds))
{
}

const utility::TypeInfo& TimePointRange::GetTypeInfo() const
{
    return utility::TypeInfoOf<ITimePointRange>();
}

bool TimePointRange::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    const auto* source = dynamic_cast<const TimePointRange*>(other);
    if (source == nullptr)
    {
        return false;
    }
    start_ = source->start_;
    end_ = source->end_;
    return true;
}

bool TimePointRange::Equals(const utility::IObject* other) const
{
    if (other == this)
    {
        return true;
    }
    const auto* range = dynamic_cast<const TimePointRange*>(other);
    return range != nullptr && *this == *range;
}

utility::IObject* TimePointRange::NewInstance() const
{
    return new TimePointRange();
}

const TimePoint* TimePointRange::GetStart() const
{
    // The pointer stays valid as long as the range does; writing through it changes the range.
    return &start_;
}

TimePoint* TimePointRange::GetStart()
{
    return &start_;
}

const TimePoint* TimePointRange::GetEnd() const
{
    return &end_;
}

TimePoint* TimePointRange::GetEnd()
{
    return &end_;
}

void TimePointRange::SetStart(const ITimePoint* start)
{
    // A null pointer or another ITimePoint implementation fails the cast and leaves the start as
    // it was.
    if (const auto* concrete = dynamic_cast<const TimePoint*>(start))
    {
        start_ = *concrete;
    }
}

void TimePointRange::SetEnd(const ITimePoint* end)
{
    if (const auto* concrete = dynamic_cast<const TimePoint*>(end))
    {
        end_ = *concrete;
    }
}

bool TimePointRange::Contains(const TimePoint& timePoint) const
{
    // Inclusive at both ends; a reversed range contains nothing.
    return start_ <= timePoint && timePoint <= end_;
}

bool TimePointRange::Contains(const TimePointRange& range) const
{
    return start_ <= range.start_ && range.end_ <= end_;
}

bool TimePointRange::Overlaps(const TimePointRange& range) const
{
    // True when either end of this range lies in the other, or the other lies wholly inside this
    // one. Touching ends count, so [10,20] overlaps [20,30].
    return range.Contains(start_) || range.Contains(end_) || Contains(range);
}

bool operator==(const TimePointRange& left, const TimePointRange& right)
{
    // Equals relies on this, comparing both ends exactly.
    return left.start_ == right.start_ && left.end_ == right.end_;
}

} // namespace zu::time
