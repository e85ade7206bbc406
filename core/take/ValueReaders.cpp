#include "take/ValueReaders.h"

#include "containers/CompoundReaders.h"
#include "take/FrameMode.h"
#include "take/HeldObjects.h"
#include "take/TakeState.h"
#include "time/ParseTimePoint.h"

#include <optional>

namespace zu::dlvo::take
{

namespace
{

std::optional<std::string> HeldText(const containers::ITypelessObject* value)
{
    const auto* text = HeldObjectOf<containers::IStringObject>(value);
    if (text == nullptr)
    {
        return std::nullopt;
    }
    return std::string(text->CStr());
}

template <class... Types>
bool HoldsAnyOf(const containers::ITypelessObject* value)
{
    return (containers::HoldsType<Types>(value) || ...);
}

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
    if (!HoldsAnyOf<double, int32_t, uint32_t, int64_t, uint64_t>(value))
    {
        return defaultValue;
    }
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
    return text.has_value() ? time::ParseTimePoint(*text) : defaultValue;
}

time::TimePoint ReadTimePoint(const containers::ICompoundObject& compound, const char* name,
                              const time::TimePoint& defaultValue)
{
    return ReadMember(compound, name, defaultValue,
                      [](const containers::ITypelessObject* value, const time::TimePoint& fallback)
                      { return ReadTimePoint(value, fallback); });
}

} // namespace zu::dlvo::take
