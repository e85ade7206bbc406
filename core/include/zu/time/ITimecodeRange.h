#pragma once

#include "zu/time/ITimecode.h"
#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::time
{

// An inclusive span of timecodes; a start after the end runs past midnight.
class ZU_INTERFACE ITimecodeRange : public utility::IObject
{
public:
    virtual const ITimecode* GetStart() const = 0;
    virtual ITimecode* GetStart() = 0;
    virtual const ITimecode* GetEnd() const = 0;
    virtual ITimecode* GetEnd() = 0;

    // False for a timecode of another class.
    virtual bool Contains(const ITimecode* timecode) const = 0;
    // True when both ends of the other range lie in this one.
    virtual bool Contains(const ITimecodeRange* range) const = 0;

    // A timecode of another class is ignored.
    virtual void SetStart(const ITimecode* start) = 0;
    virtual void SetEnd(const ITimecode* end) = 0;

protected:
    ITimecodeRange() = default;
    ITimecodeRange(const ITimecodeRange&) = default;
    ITimecodeRange& operator=(const ITimecodeRange&) = default;
    ~ITimecodeRange() = default;
};

} // namespace zu::time

ZU_DEFINE_TYPE_NAME(zu::time::ITimecodeRange, "zu::time::TimecodeRange");
