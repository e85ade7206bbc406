#pragma once

#include <cstdint>

#include "zu/time/ITimePointRange.h"
#include "zu/time/ITimecodeRange.h"
#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::dlvo::take
{

// What one export of a take asks for beyond the preferences: retargeting and optional ranges.
class ZU_INTERFACE IContext : public utility::IObject
{
public:
    virtual double GetRetargetSensorWidth() const = 0;
    virtual double GetRetargetSensorHeight() const = 0;
    virtual double GetRetargetFilmOffsetX() const = 0;
    virtual double GetRetargetFilmOffsetY() const = 0;
    virtual uint8_t GetRetargetMode() const = 0;

    virtual void SetRetargetSensorSize(double width, double height) = 0;
    virtual void SetRetargetSensorWidth(double width) = 0;
    virtual void SetRetargetSensorHeight(double height) = 0;
    virtual void SetRetargetFilmOffset(double x, double y) = 0;
    virtual void SetRetargetFilmOffsetX(double x) = 0;
    virtual void SetRetargetFilmOffsetY(double y) = 0;
    virtual void SetRetargetMode(uint8_t mode) = 0;

    // The held range, borrowed; null when none is set.
    virtual const time::ITimecodeRange* GetTimecodeRange() const = 0;
    virtual time::ITimecodeRange* GetTimecodeRange() = 0;
    virtual const time::ITimePointRange* GetTimePointRange() const = 0;
    virtual time::ITimePointRange* GetTimePointRange() = 0;

    // Accept only this library's own range classes; anything else logs "Cast failed" and changes nothing.
    virtual void SetTimecodeRange(const time::ITimecodeRange* range) = 0;
    virtual void SetTimePointRange(const time::ITimePointRange* range) = 0;

protected:
    IContext() = default;
    IContext(const IContext&) = default;
    IContext& operator=(const IContext&) = default;
    ~IContext() = default;
};

} // namespace zu::dlvo::take

ZU_DEFINE_TYPE_NAME(zu::dlvo::take::IContext, "zu::dlvo::take::Context");
