#pragma once

#include <cstdint>

#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::time
{

// An SMPTE-style time-of-day label: hours, minutes, seconds and frames, the field of an
// interlaced frame, and the drop-frame and interlaced flags.
class ZU_INTERFACE ITimecode : public utility::IObject
{
public:
    virtual uint16_t GetHours() const = 0;
    virtual uint16_t GetMinutes() const = 0;
    virtual uint32_t GetSeconds() const = 0;
    virtual uint8_t GetFrames() const = 0;
    // The field (0 is "A", 1 is "B") of an interlaced timecode; always 0 for progressive material.
    virtual uint8_t GetField() const = 0;
    virtual bool IsDropFrame() const = 0;
    virtual bool IsInterlaced() const = 0;

    // Stored as given, without carry or wrapping.
    virtual void SetHours(uint16_t hours) = 0;
    // Carry the minutes into the hours and wrap the hours to a day.
    virtual void SetMinutes(uint16_t minutes) = 0;
    // Carry the seconds into minutes and hours.
    virtual void SetSeconds(uint32_t seconds) = 0;
    // Stored as given, without the limit of the normalising setter.
    virtual void SetFrames(uint8_t frames) = 0;
    // Only 0 and 1 are stored; anything else is ignored.
    virtual void SetField(uint8_t field) = 0;
    virtual void SetDropFrame(bool dropFrame) = 0;
    virtual void SetInterlaced(bool interlaced) = 0;

    // Frames since 00:00:00:00 at the given rate, with the drop-frame and interlace rules.
    virtual uint64_t ToFrameCount(double rate) const = 0;
    // "10:20:30:12", "01:00:00;02-B", "00000507A"... into out, which must hold 16 bytes.
    virtual void ToString(bool withField, bool withSeparators, char* out) const = 0;

protected:
    ITimecode() = default;
    ITimecode(const ITimecode&) = default;
    ITimecode& operator=(const ITimecode&) = default;
    ~ITimecode() = default;
};

} // namespace zu::time

ZU_DEFINE_TYPE_NAME(zu::time::ITimecode, "zu::time::Timecode");
