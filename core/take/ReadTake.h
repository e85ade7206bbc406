#pragma once

#include "containers/Cast.h"
#include "containers/CompoundReaders.h"
#include "containers/ValueAccess.h"
#include "take/MediaSource.h"
#include "take/Slate.h"
#include "take/Take.h"
#include "time/TimePoint.h"
#include "time/TimePointRange.h"
#include "time/Timecode.h"
#include "time/TimecodeRange.h"
#include "zu/containers/Containers.h"
#include "zu/containers/ICompoundObject.h"
#include "zu/containers/ISharedTypelessObject.h"
#include "zu/utility/OwnedPtr.h"

#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

// A take file's content as typeless values: the shared value a compound object becomes, the objects such
// values hold, and the readers that turn them into the take model.
namespace zu::containers
{

// A new shared value whose payload owns the compound object, labelled as a compound object. A null
// object gives a shared value without payload. The handle is emptied once the value owns the object.
utility::OwnedPtr<ISharedTypelessObject> MakeCompoundValue(utility::OwnedPtr<ICompoundObject>&& compound);

} // namespace zu::containers

namespace zu::dlvo::take
{

// The container object of interface I that a typeless value (unique or shared) holds, borrowed from
// the value; null for null, for a value of another type, or for one labelled I that holds nothing.
template <class I>
const I* HeldObjectOf(const containers::ITypelessObject* value)
{
    if (!containers::HoldsType<I>(value))
    {
        return nullptr;
    }
    try
    {
        if (const auto* shared = dynamic_cast<const containers::ISharedTypelessObject*>(value))
        {
            return containers::GetObject<I>(*shared);
        }
        if (const auto* unique = dynamic_cast<const containers::IUniqueTypelessObject*>(value))
        {
            return containers::GetObject<I>(*unique);
        }
    }
    catch (const std::bad_cast&)
    {
        // Labelled as I but holding none: treated like any other mismatch.
    }
    return nullptr;
}

// Readers of the plain values of a take file. Each gives its default for a value of another kind and
// never throws or logs. The member forms look the member up by its whole name (dots included) and give
// the default when it is missing.

// Runs a value reader on the member of that name, or gives the default when there is none.
template <class T, class Reader>
T ReadMember(const containers::ICompoundObject& compound, const char* name, T defaultValue, Reader&& reader)
{
    const utility::OwnedPtr<containers::ISharedTypelessObject> member(compound.Get(name));
    if (member == nullptr)
    {
        return defaultValue;
    }
    return reader(member.get(), std::move(defaultValue));
}

// The text of a string object.
std::string ReadString(const containers::ITypelessObject* value, std::string defaultValue);
std::string ReadString(const containers::ICompoundObject& compound, const char* name,
                       std::string defaultValue);

// A real number; a whole number is taken as that real (a JSON "25" arrives as an integer).
double ReadDouble(const containers::ITypelessObject* value, double defaultValue);
double ReadDouble(const containers::ICompoundObject& compound, const char* name, double defaultValue);

// Whatever the container conversions turn into T (unsigned integers and bool).
template <class T>
T ReadConverted(const containers::ITypelessObject* value, T defaultValue)
{
    if (value == nullptr)
    {
        return defaultValue;
    }
    return containers::TryCast<T>(value).value_or(defaultValue);
}

template <class T>
T ReadConverted(const containers::ICompoundObject& compound, const char* name, T defaultValue)
{
    return ReadMember(compound, name, defaultValue,
                      [](const containers::ITypelessObject* value, T fallback)
                      { return ReadConverted<T>(value, fallback); });
}

// "Progressive" 0, "Interlaced" 1, "PSF" 2, any other text 3; exact case.
uint8_t ReadFrameMode(const containers::ITypelessObject* value, uint8_t defaultValue);
uint8_t ReadFrameMode(const containers::ICompoundObject& compound, const char* name, uint8_t defaultValue);

// 1 for the text "noerror", 0 for any other text.
int32_t ReadTakeState(const containers::ITypelessObject* value, int32_t defaultValue);
int32_t ReadTakeState(const containers::ICompoundObject& compound, const char* name, int32_t defaultValue);

// A UTC time text; a text that does not parse gives time point 0.
time::TimePoint ReadTimePoint(const containers::ITypelessObject* value, const time::TimePoint& defaultValue);
time::TimePoint ReadTimePoint(const containers::ICompoundObject& compound, const char* name,
                              const time::TimePoint& defaultValue);

// Readers of the time objects of a take file; a value that holds no compound object gives the default,
// and so does every member that is missing or does not convert, each on its own.

// "hours", "minutes", "seconds", "frames", "field", "is_drop_frame", "is_interlaced", normalised like
// the timecode's normalising constructor (carries, hours modulo 24, frames at most 199).
time::Timecode ReadTimecode(const containers::ITypelessObject* value, const time::Timecode& defaultValue);
time::Timecode ReadTimecode(const containers::ICompoundObject& compound, const char* name,
                            const time::Timecode& defaultValue);

// "start" and "end" timecodes.
time::TimecodeRange ReadTimecodeRange(const containers::ITypelessObject* value,
                                      const time::TimecodeRange& defaultValue);
time::TimecodeRange ReadTimecodeRange(const containers::ICompoundObject& compound, const char* name,
                                      const time::TimecodeRange& defaultValue);

// "start" and "end" UTC time texts.
time::TimePointRange ReadTimePointRange(const containers::ITypelessObject* value,
                                        const time::TimePointRange& defaultValue);
time::TimePointRange ReadTimePointRange(const containers::ICompoundObject& compound, const char* name,
                                        const time::TimePointRange& defaultValue);

// Readers of the slate and media sources of a take file; a value of another kind gives the default,
// and so does every member that is missing or of another kind, each on its own.

Slate ReadSlate(const containers::ITypelessObject* value, const Slate& defaultValue);
Slate ReadSlate(const containers::ICompoundObject& compound, const char* name, const Slate& defaultValue);

// "type", "id", "version", "tracks", "source.name", "source.description" and "source.metadata" (an
// object, copied; otherwise the default's metadata).
MediaSource ReadMediaSource(const containers::ITypelessObject* value, const MediaSource& defaultValue);

// One text per element of a list of values, empty for an element that is no string. Anything but a
// non-empty list of values (a typed vector of numbers included) gives the default.
std::vector<std::string> ReadStringVector(const containers::ITypelessObject* value,
                                          std::vector<std::string> defaultValue);
std::vector<std::string> ReadStringVector(const containers::ICompoundObject& compound, const char* name,
                                          std::vector<std::string> defaultValue);

// One media source per element of a list of values, a default media source for an element that is no
// object.
std::vector<MediaSource> ReadMediaSources(const containers::ITypelessObject* value,
                                          std::vector<MediaSource> defaultValue);
std::vector<MediaSource> ReadMediaSources(const containers::ICompoundObject& compound, const char* name,
                                          std::vector<MediaSource> defaultValue);

// The take a take file's root object describes: every member that is missing or of another kind keeps
// the default take's value. A value that is no shared value holding a compound object gives a copy of
// the default. Never throws or logs for any content.
Take ReadTake(const containers::ITypelessObject* value, const Take& defaultTake);

} // namespace zu::dlvo::take
