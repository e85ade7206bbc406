#include "preferences/PreferenceValidation.h"

#include "containers/Cast.h"
#include "containers/CompoundReaders.h"
#include "containers/VectorInfo.h"
#include "log/Log.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/PreferenceSanitizing.h"
#include "preferences/PreferenceValues.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zu::dlvo
{
namespace
{
using containers::ISharedTypelessObject;
using utility::OwnedPtr;

// The accepted texts of a preference. A list that ignores case keeps its options lower-cased and
// compares a lower-cased copy of the text.
template <std::size_t N>
class PreferenceOptions
{
public:
    PreferenceOptions(const std::array<std::string, N>& options, bool caseSensitive);

    bool Contains(std::string_view text) const;
    // The options in list order joined by ", ".
    std::string Join() const;

private:
    std::array<std::string, N> options_;
    bool caseSensitive_;
};

template <std::size_t N>
PreferenceOptions<N>::PreferenceOptions(const std::array<std::string, N>& options, bool caseSensitive)
    : options_(options), caseSensitive_(caseSensitive)
{
    if (!caseSensitive_)
    {
        for (std::string& option : options_)
        {
            option = LowerCaseCopy(option);
        }
    }
}

template <std::size_t N>
bool PreferenceOptions<N>::Contains(std::string_view text) const
{
    const std::string compared = caseSensitive_ ? std::string(text) : LowerCaseCopy(text);
    return std::find(options_.begin(), options_.end(), compared) != options_.end();
}

template <std::size_t N>
std::string PreferenceOptions<N>::Join() const
{
    std::string joined;
    for (const std::string& option : options_)
    {
        if (!joined.empty())
        {
            joined += ", ";
        }
        joined += option;
    }
    return joined;
}

void LogValidationError(const std::string& message)
{
    log::Log(log::Level::Error, kUserPreferencesContext, message);
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// One name of the object against the defaults; logs its fault and answers whether there was none.
bool ValidatePreferenceType(const containers::ICompoundObject& prefs, const std::string& name)
{
    const std::string prefix = "Failed to validate the preferences as " + Quoted(name);
    const OwnedPtr<ISharedTypelessObject> expected(GetDefaultPreferences()->Get(name.c_str(), nullptr));
    if (expected == nullptr)
    {
        LogValidationError(prefix + " is not a valid option");
        return false;
    }
    const OwnedPtr<ISharedTypelessObject> given(prefs.Get(name.c_str(), nullptr));
    const utility::TypeInfo& givenType =
        given != nullptr ? given->GetValueTypeInfo() : utility::TypeInfoOf<void>();
    const utility::TypeInfo& expectedType = expected->GetValueTypeInfo();
    if (givenType.id != expectedType.id)
    {
        LogValidationError(prefix + " is of type " + Quoted(givenType.name) + " and not " +
                           Quoted(expectedType.name) + " as expected");
        return false;
    }
    const containers::VectorInfo givenVector = containers::GetVectorInfo(given.get());
    const containers::VectorInfo expectedVector = containers::GetVectorInfo(expected.get());
    if (givenVector.isVector && givenVector.count != expectedVector.count)
    {
        LogValidationError(prefix + " must contain " + std::to_string(expectedVector.count) + " elements");
        return false;
    }
    return true;
}

template <std::size_t N>
bool ValidateOption(const containers::ICompoundObject* prefs, const char* key,
                    const PreferenceOptions<N>& options)
{
    if (prefs == nullptr)
    {
        return false;
    }
    const OwnedPtr<ISharedTypelessObject> value(prefs->Get(key, nullptr));
    if (value == nullptr)
    {
        return true;
    }
    const std::optional<std::string> text = containers::TryCast<std::string>(value.get());
    if (!text || !options.Contains(*text))
    {
        LogValidationError("Invalid value for preference " + Quoted(key) +
                           ", options are: " + options.Join());
        return false;
    }
    return true;
}
} // namespace

bool ValidatePreferenceTypes(const containers::ICompoundObject* prefs)
{
    if (prefs == nullptr)
    {
        LogValidationError("Failed to validate the preferences as the object is invalid");
        return false;
    }
    bool valid = true;
    for (const std::string& name : containers::GetNames(*prefs))
    {
        valid = ValidatePreferenceType(*prefs, name) && valid;
    }
    return valid;
}

bool ValidateFBXFileStructure(const containers::ICompoundObject* prefs)
{
    const PreferenceOptions<2> options({"binary", "ascii"}, false);
    return ValidateOption(prefs, keys::kFBXFileStructure, options);
}

bool ValidateLogLevel(const containers::ICompoundObject* prefs)
{
    const PreferenceOptions<4> options({"debug", "info", "warning", "error"}, false);
    return ValidateOption(prefs, keys::kLogLevel, options);
}

bool ValidatePreferences(const containers::ICompoundObject* prefs)
{
    return ValidatePreferenceTypes(prefs) && ValidateFBXFileStructure(prefs) && ValidateLogLevel(prefs);
}
} // namespace zu::dlvo
