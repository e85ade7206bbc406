#pragma once

#include <cstdint>

#include "time/FrameRate.h"
#include "zu/time/ITimecode.h"
#include "zu/utility/SharedImplementation.h"
#include "zu/utility/TypeInfo.h"

namespace zu::time
{

// The timecode value. Fields are kept wider than the interface shows them so that the
// normalising setter can carry without overflow; the archive form stores them as they are.
class Timecode : public utility::SharedImplementation<ITimecode>
{
public:
    Timecode() = default;
    // Normalised through Set; the interlaced flag is stored as given.
    Timecode(uint16_t hours, uint16_t minutes, uint32_t seconds, uint8_t frames, uint8_t field,
             bool dropFrame, bool interlaced);
    Timecode(int32_t hours, int32_t minutes, int64_t seconds, uint8_t frames, uint8_t field, bool dropFrame,
             bool interlaced);
    // 00:00:00:00 with the given flags.
    Timecode(bool dropFrame, bool interlaced);
    explicit Timecode(bool interlaced);
    // The label of a frame count, as SetFromFrameCount gives it.
    Timecode(uint64_t frameCount, FrameRate rate, bool dropFrame, bool interlaced);
    Timecode(const Timecode&) = default;
    Timecode& operator=(const Timecode&) = default;

    const utility::TypeInfo& GetTypeInfo() const override;
    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    uint16_t GetHours() const override;
    uint16_t GetMinutes() const override;
    uint32_t GetSeconds() const override;
    uint8_t GetFrames() const override;
    uint8_t GetField() const override;
    bool IsDropFrame() const override;
    bool IsInterlaced() const override;

    void SetHours(uint16_t hours) override;
    void SetMinutes(uint16_t minutes) override;
    void SetSeconds(uint32_t seconds) override;
    void SetFrames(uint8_t frames) override;
    void SetField(uint8_t field) override;
    void SetDropFrame(bool dropFrame) override;
    void SetInterlaced(bool interlaced) override;

    uint64_t ToFrameCount(double rate) const override;
    void ToString(bool withField, bool withSeparators, char* out) const override;

    // The normalising setter: seconds carry into minutes, minutes into hours, hours wrap
    // to a day, frames above 199 become 199. The interlaced flag is left alone.
    void Set(int32_t hours, int32_t minutes, int64_t seconds, uint8_t frames, uint8_t field, bool dropFrame);
    void Set(int32_t hours, int32_t minutes, int64_t seconds, uint8_t frames, uint8_t field);
    void Set(int32_t hours, int32_t minutes, int64_t seconds, uint8_t frames);

    int64_t GetTotalSeconds() const;

    // Order by hours, minutes, seconds, frames and field; the flags take no part.
    bool IsAfter(const Timecode& other) const;
    bool IsAfterOrEqual(const Timecode& other) const;

    // Both leave the timecode unchanged for a rate that is invalid or has no whole
    // number of frames per second.
    void SetFromFrameCount(uint64_t frameCount, FrameRate rate);
    void SetFromMilliseconds(uint64_t milliseconds, FrameRate rate);
    // The frame count times whole milliseconds per frame (per field when interlaced); 0 for
    // a rate that gives no whole milliseconds per frame.
    uint64_t ToMilliseconds(FrameRate rate) const;

    friend bool operator==(const Timecode& left, const Timecode& right);

private:
    int32_t hours_ = 0;
    int32_t minutes_ = 0;
    int64_t seconds_ = 0;
    uint8_t frames_ = 0;
    uint8_t field_ = 0;
    bool dropFrame_ = false;
    bool interlaced_ = false;
};

} // namespace zu::time

ZU_DEFINE_TYPE_NAME(zu::time::Timecode, "zu::time::Timecode");
