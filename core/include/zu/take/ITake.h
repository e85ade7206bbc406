#pragma once

#include <array>
#include <cstdint>

#include "zu/take/IMediaSource.h"
#include "zu/take/ISlate.h"
#include "zu/time/ITimePointRange.h"
#include "zu/time/ITimecodeRange.h"
#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::dlvo::take
{

// 16 bytes: the 64-bit take hash in memory order, then eight zero bytes.
using TakeHash = std::array<uint8_t, 16>;

// One recorded take. The getters hand out the take's own embedded objects, borrowed while the take
// lives (media sources only until the list changes). The setters that take a model object accept only
// this library's own concrete class and otherwise log a "Cast failed" warning and change nothing.
class ZU_INTERFACE ITake : public utility::IObject
{
public:
    virtual double GetFrameRate() const = 0;
    virtual uint8_t GetFrameMode() const = 0;
    virtual const time::ITimePointRange* GetMasterTimePointRangeRecorded() const = 0;
    virtual time::ITimePointRange* GetMasterTimePointRangeRecorded() = 0;
    virtual const time::ITimePointRange* GetMasterTimePointRangeAvailable() const = 0;
    virtual time::ITimePointRange* GetMasterTimePointRangeAvailable() = 0;
    virtual const time::ITimecodeRange* GetMasterTimecodeRangeRecorded() const = 0;
    virtual time::ITimecodeRange* GetMasterTimecodeRangeRecorded() = 0;
    virtual const time::ITimecodeRange* GetMasterTimecodeRangeAvailable() const = 0;
    virtual time::ITimecodeRange* GetMasterTimecodeRangeAvailable() = 0;
    virtual uint32_t GetMediaSourceCount() const = 0;
    // Null past the end.
    virtual const IMediaSource* GetMediaSource(uint32_t index) const = 0;
    virtual IMediaSource* GetMediaSource(uint32_t index) = 0;
    virtual const ISlate* GetSlate() const = 0;
    virtual ISlate* GetSlate() = 0;
    virtual const char* GetProject() const = 0;
    virtual int64_t GetSessionId() const = 0;

    virtual void SetFrameRate(double frameRate) = 0;
    virtual void SetFrameMode(uint8_t frameMode) = 0;
    virtual void SetMasterTimePointRangeRecorded(const time::ITimePointRange* range) = 0;
    virtual void SetMasterTimePointRangeAvailable(const time::ITimePointRange* range) = 0;
    virtual void SetMasterTimecodeRangeRecorded(const time::ITimecodeRange* range) = 0;
    virtual void SetMasterTimecodeRangeAvailable(const time::ITimecodeRange* range) = 0;
    // Appends a copy.
    virtual void AddMediaSource(const IMediaSource* source) = 0;
    // Later sources move up one place; an index past the end is ignored.
    virtual void RemoveMediaSource(uint32_t index) = 0;
    virtual void SetSlate(const ISlate* slate) = 0;

    // Identifies the take by its session and recorded start; the id takes no part.
    virtual TakeHash GetHash() const = 0;
    // The UUID text, borrowed.
    virtual const char* GetId() const = 0;

protected:
    ITake() = default;
    ITake(const ITake&) = default;
    ITake& operator=(const ITake&) = default;
    ~ITake() = default;
};

} // namespace zu::dlvo::take

ZU_DEFINE_TYPE_NAME(zu::dlvo::take::ITake, "zu::dlvo::take::Take");
