#pragma once

#include "zu/time/ITimePoint.h"
#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::time
{

// An inclusive span of time points. Nothing keeps the start at or before the end.
class ZU_INTERFACE ITimePointRange : public utility::IObject
{
public:
    virtual const ITimePoint* GetStart() const = 0;
    virtual ITimePoint* GetStart() = 0;
    virtual const ITimePoint* GetEnd() const = 0;
    virtual ITimePoint* GetEnd() = 0;

    // A time point of another class is ignored.
    virtual void SetStart(const ITimePoint* start) = 0;
    virtual void SetEnd(const ITimePoint* end) = 0;

protected:
    ITimePointRange() = default;
    ITimePointRange(const ITimePointRange&) = default;
    ITimePointRange& operator=(const ITimePointRange&) = default;
    ~ITimePointRange() = default;
};

} // namespace zu::time

ZU_DEFINE_TYPE_NAME(zu::time::ITimePointRange, "zu::time::TimePointRange");
