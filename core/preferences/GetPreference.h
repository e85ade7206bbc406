#pragma once

#include "containers/Cast.h"
#include "containers/PlainTypeNames.h"
#include "preferences/PreferenceValues.h"
#include "zu/containers/Containers.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace zu::dlvo
{
// The types a preference can be read as.
template <class T>
concept PreferenceType = std::same_as<T, std::string> || std::same_as<T, bool> ||
    std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> || std::same_as<T, double>;

// The value of key in prefs converted to T by the container conversion rules; nothing when prefs is null,
// lacks the key or the value does not convert.
template <PreferenceType T>
std::optional<T> FindPreference(const containers::ICompoundObject* prefs, const std::string& key)
{
    if (prefs == nullptr)
    {
        return std::nullopt;
    }
    const utility::OwnedPtr<containers::ISharedTypelessObject> value(prefs->Get(key.c_str(), nullptr));
    if (value == nullptr)
    {
        return std::nullopt;
    }
    return containers::TryCast<T>(value.get());
}

// The built-in value of key; std::runtime_error when there is none of type T.
template <PreferenceType T>
T GetDefaultPreference(const std::string& key)
{
    if (std::optional<T> value = FindPreference<T>(GetDefaultPreferences(), key))
    {
        return *std::move(value);
    }
    throw std::runtime_error("\"" + key + "\" is not a valid preference");
}

// The value of key in prefs, else its built-in value; std::runtime_error when neither yields a T.
template <PreferenceType T>
T GetPreference(const containers::ICompoundObject* prefs, const std::string& key)
{
    if (std::optional<T> value = FindPreference<T>(prefs, key))
    {
        return *std::move(value);
    }
    return GetDefaultPreference<T>(key);
}
} // namespace zu::dlvo
