/*
 * Reads the plain values of a take file: texts, real numbers, frame modes, take states and time
 * points. It also holds the timecode and range readers and wraps an owned compound object in a
 * shared typeless value. Text-based readers go through HeldText, which gives nothing unless the
 * value holds a string object. Every named form defers to ReadMember and then to its value form,
 * so a missing member and a value of another kind both give the default.
 */
#include "take/ReadTake.h"

#include "containers/Builders.h"
#include "time/ParseTimePoint.h"
#include "zu/containers/Allocators.h"

#include <optional>

// The plain and time values of a take file, and the shared value a compound object is handed over in.
namespace zu::containers
{

// A null compound gives an empty shared value from the plain shared allocator. Otherwise the
// compound is handed to a unique typeless value tagged with the compound interface type, which
// MakeSharedValue then turns into a shared value.
utility::OwnedPtr<ISharedTypelessObject> MakeCompoundValue(utility::OwnedPtr<ICompoundObject>&& compound)
{
    if (compound == nullptr)
    {
        return utility::OwnedPtr<ISharedTypelessObject>(ZuSharedTypelessObjectAllocator());
    }
    utility::OwnedPtr<IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    unique->SetValueTypeInfo(utility::TypeInfoOf<ICompoundObject>());
    unique->SetData(compound.release());
    return MakeSharedValue(std::move(unique));
}

} // namespace zu::containers

namespace zu::dlvo::take
{

namespace
{

// Copies the text out of a held string object. It gives nothing for null or any other kind, so
// callers can tell "no text" from an empty text.
std::optional<std::string> HeldText(const containers::ITypelessObject* value)
{
    const auto* text = HeldObjectOf<containers::IStringObject>(value);
    if (text == nullptr)
    {
        return std::nullopt;
    }
    return std::string(text->CStr());
}

// True if the value holds any of the listed types; the fold checks them left to right and stops at
// the first match.
template <class... Types>
bool HoldsAnyOf(const containers::ITypelessObject* value)
{
    return (containers::HoldsType<Types>(value) || ...);
}

// The match is exact and case-sensitive, so "progressive" or an empty text gives Undefined.
uint8_t FrameModeOfText(const std::string& text)
{
    if (text == "Progressive")
    {
        return static_cast<uint8_t>(FrameMode::Progressive);
    }
    if (text == "Interlaced")
    {
        return static_cast<uint8_t>(FrameMode::Interlaced);
    }
    if (text == "PSF")
    {
        return static_cast<uint8_t>(FrameMode::PSF);
    }
    return static_cast<uint8_t>(FrameMode::Undefined);
}

} // namespace

std::string ReadString(const containers::ITypelessObject* value, std::string defaultValue)
{
    // The default is moved in only when no text is held.
    return HeldText(value).value_or(std::move(defaultValue));
}

std::string ReadString(const containers::ICompoundObject& compound, const char* name,
                       std::string defaultValue)
{
    return ReadMember(compound, name, std::move(defaultValue),
                      [](const containers::ITypelessObject* value, std::string fallback)
                      { return ReadString(value, std::move(fallback)); });
}

double ReadDouble(const containers::ITypelessObject* value, double defaultValue)
{
    // Only a double or one of the four integer types gets through. A bool, a text or any other
    // kind keeps the default.
    if (!HoldsAnyOf<double, int32_t, uint32_t, int64_t, uint64_t>(value))
    {
        return defaultValue;
    }
    // A cast that fails also falls back to the default.
    return containers::TryCast<double>(value).value_or(defaultValue);
}

double ReadDouble(const containers::ICompoundObject& compound, const char* name, double defaultValue)
{
    return ReadMember(compound, name, defaultValue,
                      [](const containers::ITypelessObject* value, double fallback)
                      { return ReadDouble(value, fallback); });
}

uint8_t ReadFrameMode(const containers::ITypelessObject* value, uint8_t defaultValue)
{
    const std::optional<std::string> text = HeldText(value);
    // An unknown text gives Undefined, not the default; only a value that is not text keeps the
    // default.
    return text.has_value() ? FrameModeOfText(*text) : defaultValue;
}

uint8_t ReadFrameMode(const containers::ICompoundObject& compound, const char* name, uint8_t defaultValue)
{
    return ReadMember(compound, name, defaultValue,
                      [](const containers::ITypelessObject* value, uint8_t fallback)
                      { return ReadFrameMode(value, fallback); });
}

int32_t ReadTakeState(const containers::ITypelessObject* value, int32_t defaultValue)
{
    const std::optional<std::string> text = HeldText(value);
    if (!text.has_value())
    {
        return defaultValue;
    }
    // Any text other than exactly "noerror", including "error" or "NoError", gives 0 rather than
    // the default.
    return *text == "noerror" ? kTakeStateNoError : 0;
}

int32_t ReadTakeState(const containers::ICompoundObject& compound, const char* name, int32_t defaultValue)
{
    return ReadMember(compound, name, defaultValue,
                      [](const containers::ITypelessObject* value, int32_t fallback)
                      { return ReadTakeState(value, fallback); });
}

time::TimePoint ReadTimePoint(const containers::ITypelessObject* value, const time::TimePoint& defaultValue)
{
    const std::optional<std::string> text = HeldText(value);
    // The default applies only when no text is held. A held text always goes to ParseTimePoint,
    // whatever it contains.
    return text.has_value() ? time::ParseTimePoint(*text) : defaultValue;
}

time::TimePoint ReadTimePoint(const containers::ICompoundObject& compound, const char* name,
                              const time::TimePoint& defaultValue)
{
    return ReadMember(compound, name, defaultValue,
                      [](const containers::ITypelessObject* value, const time::TimePoint& fallback)
                      { return ReadTimePoint(value, fallback); });
}

time::Timecode ReadTimecode(const containers::ITypelessObject* value, const time::Timecode& defaultValue)
{
    const auto* object = HeldObjectOf<containers::ICompoundObject>(value);
    if (object == nullptr)
    {
        return defaultValue;
    }
    // Each field falls back on its own to the matching field of the default timecode.
    const auto hours = ReadConverted<uint16_t>(*object, "hours", defaultValue.GetHours());
    const auto minutes = ReadConverted<uint16_t>(*object, "minutes", defaultValue.GetMinutes());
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
    // The default range's ends are dereferenced, so both must be set.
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
