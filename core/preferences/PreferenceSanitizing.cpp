#include "preferences/PreferenceSanitizing.h"

#include "containers/ValueAccess.h"
#include "preferences/PreferenceKeys.h"
#include "utility/Environment.h"
#include "utility/EnvironmentExpansion.h"
#include "utility/PathSanitizing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

namespace zu::dlvo
{
namespace
{
using TextRewrite = std::function<std::string(const std::string&)>;

// The text object of key, borrowed from the shared value that the caller keeps; null for a missing key
// or a value that is not text.
containers::IStringObject* FindText(const utility::OwnedPtr<containers::ISharedTypelessObject>& value)
{
    if (value == nullptr ||
        value->GetValueTypeInfo().id != utility::TypeInfoOf<containers::IStringObject>().id)
    {
        return nullptr;
    }
    return containers::GetObject<containers::IStringObject>(*value);
}

void RewriteText(containers::ICompoundObject* prefs, const char* key, const TextRewrite& rewrite)
{
    if (prefs == nullptr)
    {
        return;
    }
    const utility::OwnedPtr<containers::ISharedTypelessObject> value(prefs->Get(key, nullptr));
    if (containers::IStringObject* text = FindText(value))
    {
        text->Set(rewrite(text->CStr()).c_str());
    }
}

std::string NormalizePathText(const std::string& text)
{
    std::filesystem::path path(utility::ExpandEnvironmentVariables(text));
    utility::NormalizePath(path);
    return path.string();
}
} // namespace

void SanitizePathPreference(containers::ICompoundObject* prefs, const char* key)
{
    RewriteText(prefs, key, NormalizePathText);
}

void LowerCasePreference(containers::ICompoundObject* prefs, const char* key)
{
    RewriteText(prefs, key, [](const std::string& text) { return LowerCaseCopy(text); });
}

void SanitizePreferences(containers::ICompoundObject* prefs)
{
    // The environment object puts the folders derived from the installation root (such as
    // ZU_DELVO_USER_DIR) into the process environment, which the path defaults refer to.
    utility::Environment::Get();
    SanitizePathPreference(prefs, keys::kHarrowenRecordingsRootPath);
    SanitizePathPreference(prefs, keys::kDelvoOutputRootPath);
    LowerCasePreference(prefs, keys::kLogLevel);
    LowerCasePreference(prefs, keys::kFBXFileStructure);
}

std::string LowerCaseCopy(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}
} // namespace zu::dlvo
