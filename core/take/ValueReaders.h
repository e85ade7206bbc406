#pragma once

#include "containers/Cast.h"
#include "time/TimePoint.h"
#include "zu/containers/Containers.h"

#include <cstdint>
#include <string>
#include <utility>

// Readers of the plain values of a take file. Each gives its default for a value of another kind and
// never throws or logs. The member forms look the member up by its whole name (dots included) and give
// the default when it is missing.
namespace zu::dlvo::take
{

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

} // namespace zu::dlvo::take
