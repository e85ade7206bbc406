/*
 * Reads timecodes, timecode ranges and time-point ranges out of the compound objects of a take
 * file. Each reader has two forms. The value form gives the default unless the value holds a
 * compound object. The named form looks the member up through ReadMember and hands it to the value
 * form. Ranges read their "start" and "end" members separately, each falling back to the matching
 * end of the default range, so an object with only one end keeps the default's other end.
 */
#include "take/TimeReaders.h"

#include "take/HeldObjects.h"
#include "take/ValueReaders.h"

#include <cstdint>

namespace zu::dlvo::take
{

time::Timecode ReadTimecode(const containers::ITypelessObject* value, const time::Timecode& defaultValue)
{
    const auto* object = HeldObjectOf<containers::ICompoundObject>(value);
    if (object == nullptr)
    {
        return defaultValue;
    }
    // Each field falls back on its own to the same field of the default. A compound with only
    // "frames", for example, keeps the default's hours, minutes and seconds.
    const auto hours = ReadConverted<uint16_t>(*object, "hours", defaultValue.GetHours());
    const auto minutes = ReadConverted<uint16_t>(*object, "minutes", defaultValue.GetMinutes());
    // Seconds are read as 16 bits, so the default's 32-bit seconds are narrowed to match. They are
    // widened back to 32 bits for the constructor.
    const auto seconds =
        ReadConverted<uint16_t>(*object, "seconds", static_cast<uint16_t>(defaultValue.GetSeconds()));
    const auto frames = ReadConverted<uint8_t>(*object, "frames", defaultValue.GetFrames());
    const auto field = ReadConverted<uint8_t>(*object, "field", defaultValue.GetField());
    const auto dropFrame = ReadConverted<bool>(*object, "is_drop_frame", defaultValue.IsDropFrame());
    const auto interlaced = ReadConverted<bool>(*object, "is_interlaced", defaultValue.IsInterlaced());
    return time::Timecode(hours, minutes, uint32_t{seconds}, frames, field, dropFrame, interlaced);
}

time::Timecode ReadTimecode(const containers::ICompoundObject& compound, const char* name,
                            const time::Timecode& defaultValue)
{
    return ReadMember(compound, name, defaultValue,
                      [](const containers::ITypelessObject* value, const time::Timecode& fallback)
                      { return ReadTimecode(value, fallback); });
}

time::TimecodeRange ReadTimecodeRange(const containers::ITypelessObject* value,
                                      const time::TimecodeRange& defaultValue)
{
    const auto* object = HeldObjectOf<containers::ICompoundObject>(value);
    if (object == nullptr)
    {
        return defaultValue;
    }
    // Both ends of the default range are dereferenced, so the default must have a start and an end
    // set.
    return time::TimecodeRange(ReadTimecode(*object, "start", *defaultValue.GetStart()),
                               ReadTimecode(*object, "end", *defaultValue.GetEnd()));
}

time::TimecodeRange ReadTimecodeRange(const containers::ICompoundObject& compound, const char* name,
                                      const time::TimecodeRange& defaultValue)
{
    return ReadMember(compound, name, defaultValue,
                      [](const containers::ITypelessObject* value, const time::TimecodeRange& fallback)
                      { return ReadTimecodeRange(value, fallback); });
}

time::TimePointRange ReadTimePointRange(const containers::ITypelessObject* value,
                                        const time::TimePointRange& defaultValue)
{
    const auto* object = HeldObjectOf<containers::ICompoundObject>(value);
    if (object == nullptr)
    {
        return defaultValue;
    }
    // Each end goes through ReadTimePoint, so an end text that does not parse gives the parser's
    // result, not the default's end.
    return time::TimePointRange(ReadTimePoint(*object, "start", *defaultValue.GetStart()),
                                ReadTimePoint(*object, "end", *defaultValue.GetEnd()));
}

time::TimePointRange ReadTimePointRange(const containers::ICompoundObject& compound, const char* name,
                                        const time::TimePointRange& defaultValue)
{
    return ReadMember(compound, name, defaultValue,
                      [](const containers::ITypelessObject* value, const time::TimePointRange& fallback)
                      { return ReadTimePointRange(value, fallback); });
}

} // namespace zu::dlvo::take
