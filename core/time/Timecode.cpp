/*
 * Holds a clock-style label (hours, minutes, seconds, frames, field) with drop-frame and
 * interlaced flags, and converts it to and from frame counts, milliseconds and text. Most
 * construction and several setters pass through the six-argument Set, which carries seconds into
 * minutes and minutes into hours and wraps hours to a day. The frame-count and millisecond
 * conversions rely on detail helpers for the nominal rate, the dropped labels and the milliseconds
 * per frame. When interlaced, counts are field counts: two per frame, with the field as the low
 * bit.
 */
#include "time/Timecode.h"

#include <string>
#include <tuple>

#include <fmt/format.h>

#include "time/FrameArithmetic.h"
#include "time/TextCopy.h"

namespace zu::time
{

namespace
{
// Set stores any larger frame number as this value.
constexpr uint8_t kHighestFrame = 199;
// Callers hand 16-byte buffers; every normalised timecode text fits.
constexpr std::size_t kMaxTextLength = 15;
} // namespace

// Widens the unsigned parts to the signed types so that the call reaches the normalising
// constructor below.
Timecode::Timecode(uint16_t hours, uint16_t minutes, uint32_t seconds, uint8_t frames, uint8_t field,
                   bool dropFrame, bool interlaced)
    : Timecode(int32_t{hours}, int32_t{minutes}, int64_t{seconds}, frames, field, dropFrame, interlaced)
{
}

Timecode::Timecode(int32_t hours, int32_t minutes, int64_t seconds, uint8_t frames, uint8_t field,
                   bool dropFrame, bool interlaced)
    : interlaced_(interlaced)
{
    // Set writes every field except interlaced_, which the initialiser list supplies.
    Set(hours, minutes, seconds, frames, field, dropFrame);
}

Timecode::Timecode(bool dropFrame, bool interlaced) : dropFrame_(dropFrame), interlaced_(interlaced) {}

Timecode::Timecode(bool interlaced) : interlaced_(interlaced) {}

Timecode::Timecode(uint64_t frameCount, FrameRate rate, bool dropFrame, bool interlaced)
    : dropFrame_(dropFrame), interlaced_(interlaced)
{
    // The flags are set first because SetFromFrameCount reads interlaced_ and dropFrame_; with an
    // invalid rate the label stays 00:00:00:00.
    SetFromFrameCount(frameCount, rate);
}

const utility::TypeInfo& Timecode::GetTypeInfo() const
{
    // Reports the interface type, not Timecode itself.
    return utility::TypeInfoOf<ITimecode>();
}

bool Timecode::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    // Only another concrete Timecode can be copied; any other object, or null, gives false and
    // leaves this one unchanged.
    const auto* source = dynamic_cast<const Timecode*>(other);
    if (source == nullptr)
    {
        return false;
    }
    *this = *source;
    return true;
}

bool Timecode::Equals(const utility::IObject* other) const
{
    if (other == this)
    {
        return true;
    }
    const auto* timecode = dynamic_cast<const Timecode*>(other);
    // Equality compares every field and both flags, unlike IsAfter.
    return timecode != nullptr && *this == *timecode;
}

utility::IObject* Timecode::NewInstance() const
{
    // A default 00:00:00:00 allocated with new, without this object's flags.
    return new Timecode();
}

uint16_t Timecode::GetHours() const
{
    return static_cast<uint16_t>(hours_);
}

uint16_t Timecode::GetMinutes() const
{
    return static_cast<uint16_t>(minutes_);
}

uint32_t Timecode::GetSeconds() const
{
    return static_cast<uint32_t>(seconds_);
}

uint8_t Timecode::GetFrames() const
{
    return frames_;
}

uint8_t Timecode::GetField() const
{
    // A progressive timecode reports field 0 whatever field_ holds.
    return interlaced_ ? field_ : 0;
}

bool Timecode::IsDropFrame() const
{
    return dropFrame_;
}

bool Timecode::IsInterlaced() const
{
    return interlaced_;
}

void Timecode::SetHours(uint16_t hours)
{
    // Stored as given, without the carry or the day wrap that Set applies.
    hours_ = hours;
}

void Timecode::SetMinutes(uint16_t minutes)
{
    // Goes through Set, so minutes of 60 or more carry into the hours: 75 minutes at hour 23 gives
    // 00:15.
    Set(hours_, minutes, seconds_, frames_, field_, dropFrame_);
}

void Timecode::SetSeconds(uint32_t seconds)
{
    // Seconds carry too: 3725 seconds at 00:00 gives total minutes 62, so 01:02:05.
    Set(hours_, minutes_, seconds, frames_, field_, dropFrame_);
}

void Timecode::SetFrames(uint8_t frames)
{
    // Stored without the cap at kHighestFrame that Set applies.
    frames_ = frames;
}

void Timecode::SetField(uint8_t field)
{
    // Only field 0 or 1 is accepted; any other value leaves field_ unchanged.
    if (field <= 1)
    {
        field_ = field;
    }
}

void Timecode::SetDropFrame(bool dropFrame)
{
    dropFrame_ = dropFrame;
}

void Timecode::SetInterlaced(bool interlaced)
{
    interlaced_ = interlaced;
}

uint64_t Timecode::ToFrameCount(double rate) const
{
    const uint64_t nominalRate = detail::NominalRate(rate);
    const uint64_t totalMinutes = uint64_t{GetHours()} * 60 + GetMinutes();
    // Counts labels as if every second had nominalRate frames: 00:01:00:02 at 30 gives
    // (1*60+0)*30+2 = 1802.
    uint64_t count = (totalMinutes * 60 + GetSeconds()) * nominalRate + GetFrames();
    // At minute 25, for example, 25 - 2 = 23 minutes have skipped labels.
    if (dropFrame_)
    {
        // Every minute but each tenth skips its first labels.
        count -= (totalMinutes - totalMinutes / 10) * detail::DroppedLabelsPerMinute(nominalRate);
    }
    if (interlaced_)
    {
        // Doubles into a field count with field 1 as the odd one: frame 1802 in field 1 gives
        // 3605.
        count = 2 * count + (field_ == 1 ? 1 : 0);
    }
    return count;
}

void Timecode::ToString(bool withField, bool withSeparators, char* out) const
{
    std::string text;
    if (withSeparators)
    {
        // Drop frame marks the frame separator with ';', as in 01:02:03;04.
        text = fmt::format("{:02}:{:02}:{:02}{}{:02}", GetHours(), GetMinutes(), GetSeconds(),
                           dropFrame_ ? ';' : ':', GetFrames());
    }
    else
    {
        // The same digits run together, as in 01020304.
        text = fmt::format("{:02}{:02}{:02}{:02}", GetHours(), GetMinutes(), GetSeconds(), GetFrames());
    }
    if (withField)
    {
        if (withSeparators)
        {
            text += '-';
        }
        // 'B' only for an interlaced timecode whose field is not 0, otherwise 'A'; for example
        // "01:02:03:04-B".
        text += (interlaced_ && field_ != 0) ? 'B' : 'A';
    }
    // kMaxTextLength is passed as the limit, so the caller's buffer must hold that many characters
    // plus the terminator.
    detail::CopyText(text, out, kMaxTextLength);
}

void Timecode::Set(int32_t hours, int32_t minutes, int64_t seconds, uint8_t frames, uint8_t field,
                   bool dropFrame)
{
    // Carries are summed in 64 bits so that extreme arguments wrap rather than overflow.
    const auto totalMinutes = static_cast<int32_t>(int64_t{minutes} + seconds / 60);
    // C++ remainder truncates toward zero, so a negative seconds argument leaves a negative
    // remainder.
    seconds_ = seconds % 60;
    // Hours 23, minutes 59 and seconds 61 give total minutes 60, hours (23+1)%24 = 0, minutes 0
    // and seconds 1.
    hours_ = static_cast<int32_t>((int64_t{hours} + totalMinutes / 60) % 24);
    minutes_ = totalMinutes % 60;
    frames_ = frames > kHighestFrame ? kHighestFrame : frames;
    field_ = field;
    dropFrame_ = dropFrame;
}

void Timecode::Set(int32_t hours, int32_t minutes, int64_t seconds, uint8_t frames, uint8_t field)
{
    // Keeps the current drop-frame flag.
    Set(hours, minutes, seconds, frames, field, dropFrame_);
}

void Timecode::Set(int32_t hours, int32_t minutes, int64_t seconds, uint8_t frames)
{
    // Keeps the current field and drop-frame flag.
    Set(hours, minutes, seconds, frames, field_, dropFrame_);
}

int64_t Timecode::GetTotalSeconds() const
{
    // Seconds since midnight of the label; frames and field are ignored.
    return int64_t{hours_} * 3600 + int64_t{minutes_} * 60 + seconds_;
}

bool Timecode::IsAfter(const Timecode& other) const
{
    // A lexicographic tuple comparison: hours decide first and field last, and the flags take no
    // part.
    return std::tie(hours_, minutes_, seconds_, frames_, field_) >
           std::tie(other.hours_, other.minutes_, other.seconds_, other.frames_, other.field_);
}

bool Timecode::IsAfterOrEqual(const Timecode& other) const
{
    // Written as "not (other after this)", so equal labels count.
    return !other.IsAfter(*this);
}

void Timecode::SetFromFrameCount(uint64_t frameCount, FrameRate rate)
{
    const uint64_t nominalRate = detail::NominalRate(rate.GetValue());
    // A nominal rate of 0 would divide by zero below.
    if (!rate.IsValid() || nominalRate == 0)
    {
        return;
    }
    uint8_t field = 0;
    if (interlaced_)
    {
        // The low bit is the field and the rest halves to a frame count: 3605 gives field 1 and
        // frame 1802.
        field = static_cast<uint8_t>(frameCount % 2);
        frameCount = (frameCount - field) / 2;
    }
    // Drop frame adds the skipped labels back, so the count splits as if every second had
    // nominalRate labels.
    const uint64_t nominalCount = dropFrame_ ? detail::AddDroppedLabels(frameCount, nominalRate) : frameCount;
    const auto seconds = static_cast<uint32_t>(nominalCount / nominalRate);
    const auto frames = static_cast<uint8_t>(nominalCount % nominalRate);
    // Everything goes in as seconds and Set carries them: 1802 at 30 gives 60 seconds and 2
    // frames, so 00:01:00:02.
    Set(0, 0, seconds, frames, field, dropFrame_);
}

void Timecode::SetFromMilliseconds(uint64_t milliseconds, FrameRate rate)
{
    // Zero milliseconds leaves the timecode as it is rather than resetting it.
    if (milliseconds == 0 || !rate.IsValid())
    {
        return;
    }
    const uint64_t perFrame = detail::MillisecondsPerFrame(detail::NominalRate(rate.GetValue()), interlaced_);
    if (perFrame == 0)
    {
        return;
    }
    // Division truncates, so a time between two frames gives the earlier frame.
    SetFromFrameCount(milliseconds / perFrame, rate);
}

uint64_t Timecode::ToMilliseconds(FrameRate rate) const
{
    if (!rate.IsValid())
    {
        return 0;
    }
    const uint64_t perFrame = detail::MillisecondsPerFrame(detail::NominalRate(rate.GetValue()), interlaced_);
    // ToFrameCount takes the raw rate and derives the same nominal rate itself; a perFrame of 0
    // makes the product 0.
    return ToFrameCount(rate.GetValue()) * perFrame;
}

bool operator==(const Timecode& left, const Timecode& right)
{
    // Unlike IsAfter, both flags take part.
    return std::tie(left.hours_, left.minutes_, left.seconds_, left.frames_, left.field_, left.dropFrame_,
                    left.interlaced_) == std::tie(right.hours_, right.minutes_, right.seconds_, right.frames_,
                                                  right.field_, right.dropFrame_, right.interlaced_);
}

} // namespace zu::time
