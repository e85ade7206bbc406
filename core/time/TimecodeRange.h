#pragma once

#include "time/Timecode.h"
#include "zu/time/ITimecodeRange.h"
#include "zu/utility/SharedImplementation.h"
#include "zu/utility/TypeInfo.h"

namespace zu::time
{

// An inclusive span of timecodes. A start after the end covers the end of one day and
// the beginning of the next.
class TimecodeRange : public utility::SharedImplementation<ITimecodeRange>
{
public:
    TimecodeRange() = default;
    TimecodeRange(const Timecode& start, const Timecode& end);
    TimecodeRange(const TimecodeRange&) = default;
    // The requested range clamped into the bounds, past midnight included: the ends of the
    // range that lie within the bounds stay, the others become the bounds' ends.
    TimecodeRange(const TimecodeRange& range, const TimecodeRange& bounds);
    TimecodeRange& operator=(const TimecodeRange&) = default;

    const utility::TypeInfo& GetTypeInfo() const override;
    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    const Timecode* GetStart() const override;
    Timecode* GetStart() override;
    const Timecode* GetEnd() const override;
    Timecode* GetEnd() override;

    bool Contains(const ITimecode* timecode) const override;
    bool Contains(const ITimecodeRange* range) const override;
    bool Contains(const Timecode& timecode) const;

    void SetStart(const ITimecode* start) override;
    void SetEnd(const ITimecode* end) override;

    // The start lies after the end, so the range runs past midnight.
    bool IsWrapping() const;

    friend bool operator==(const TimecodeRange& left, const TimecodeRange& right);

private:
    Timecode start_;
    Timecode end_;
};

} // namespace zu::time

ZU_DEFINE_TYPE_NAME(zu::time::TimecodeRange, "zu::time::TimecodeRange");
