#pragma once

#include "time/TimePoint.h"
#include "zu/time/ITimePointRange.h"
#include "zu/utility/SharedImplementation.h"
#include "zu/utility/TypeInfo.h"

namespace zu::time
{

// An inclusive span of time points. Nothing keeps the start at or before the end.
class TimePointRange : public utility::SharedImplementation<ITimePointRange>
{
public:
    TimePointRange() = default;
    TimePointRange(const TimePoint& start, const TimePoint& end);
    TimePointRange(const TimePointRange&) = default;
    // The requested range clamped into the bounds: the ends of the range that lie within
    // the bounds stay, the others become the bounds' ends. Unless both the range and the
    // bounds start strictly before they end, the result is the bounds.
    TimePointRange(const TimePointRange& range, const TimePointRange& bounds);
    TimePointRange& operator=(const TimePointRange&) = default;

    const utility::TypeInfo& GetTypeInfo() const override;
    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    const TimePoint* GetStart() const override;
    TimePoint* GetStart() override;
    const TimePoint* GetEnd() const override;
    TimePoint* GetEnd() override;

    void SetStart(const ITimePoint* start) override;
    void SetEnd(const ITimePoint* end) override;

    bool Contains(const TimePoint& timePoint) const;
    bool Contains(const TimePointRange& range) const;
    bool Overlaps(const TimePointRange& range) const;

    friend bool operator==(const TimePointRange& left, const TimePointRange& right);

private:
    TimePoint start_;
    TimePoint end_;
};

} // namespace zu::time

ZU_DEFINE_TYPE_NAME(zu::time::TimePointRange, "zu::time::TimePointRange");
