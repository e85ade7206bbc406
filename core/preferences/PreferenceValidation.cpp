#include "preferences/PreferenceValidation.h"

#include "containers/Cast.h"
#include "containers/CompoundReaders.h"
#include "containers/VectorInfo.h"
#include "log/Log.h"
#include "preferences/DefaultPreferences.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/PreferenceOptions.h"
#include "preferences/PreferencesLog.h"

#include <optional>
#include <string>

namespace zu::dlvo
{
namespace
{
using containers::ISharedTypelessObject;
using utility::OwnedPtr;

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
