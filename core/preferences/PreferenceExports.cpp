#include "zu/api/DelvoPreferences.h"

#include "log/Log.h"
#include "preferences/CallerBuffer.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/PreferenceSanitizing.h"
#include "preferences/PreferenceValidation.h"
#include "preferences/PreferenceValues.h"
#include "preferences/SavedPreferences.h"
#include "utility/Environment.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace
{
constexpr std::uint8_t kSuccess = 0;
constexpr std::uint8_t kFailure = 1;
constexpr unsigned kConfigurationFolder = 8;
} // namespace

namespace zu::dlvo
{
std::size_t CopyToCallerBuffer(std::string_view text, std::size_t length, char* buffer)
{
    if (length == 0 || buffer == nullptr)
    {
        return 0;
    }
    std::memset(buffer, 0, length);
    const std::size_t count = std::min(length - 1, text.size());
    std::memcpy(buffer, text.data(), count);
    return count;
}
} // namespace zu::dlvo

extern "C" ZU_DELVO_API const zu::containers::ICompoundObject* ZuDelvoDefaultPreferences()
{
    return zu::dlvo::GetDefaultPreferences();
}

extern "C" ZU_DELVO_API zu::containers::ICompoundObject* ZuDelvoReadSavedPreferences()
{
    const std::filesystem::path path = zu::dlvo::GetSavedPreferencesPath();
    if (path.empty())
    {
        zu::dlvo::WarnNoConfigurationFolder();
        return nullptr;
    }
    zu::log::Log(zu::log::Level::Info, zu::dlvo::kDelvoApiContext,
                 "Loading Delvo UserPreferences at location: '" + path.string() + "' ...");
    return zu::dlvo::ReadPreferences(path);
}

extern "C" ZU_DELVO_API void ZuDelvoSanitizePreferences(zu::containers::ICompoundObject* preferences)
{
    if (preferences != nullptr)
    {
        zu::dlvo::SanitizePreferences(preferences);
    }
}

extern "C" ZU_DELVO_API std::size_t ZuDelvoSavedPreferencesPath(std::size_t length, char* buffer)
{
    const std::filesystem::path folder = zu::utility::Environment::Get()->GetPath(kConfigurationFolder);
    // Without a configuration folder the bare file name would point into the working folder.
    const std::string text =
        folder.empty() ? std::string() : (folder / zu::dlvo::kSavedPreferencesFileName).string();
    return zu::dlvo::CopyToCallerBuffer(text, length, buffer);
}

extern "C" ZU_DELVO_API std::uint8_t
ZuDelvoValidatePreferences(const zu::containers::ICompoundObject* preferences)
{
    if (preferences == nullptr)
    {
        return kFailure;
    }
    return zu::dlvo::ValidatePreferences(preferences) ? kSuccess : kFailure;
}

extern "C" ZU_DELVO_API std::uint8_t
ZuDelvoWriteSavedPreferences(const zu::containers::ICompoundObject* preferences)
{
    if (preferences == nullptr)
    {
        return kFailure;
    }
    const std::filesystem::path path = zu::dlvo::GetSavedPreferencesPath();
    if (path.empty())
    {
        zu::dlvo::WarnNoConfigurationFolder();
        return kFailure;
    }
    return zu::dlvo::WritePreferences(preferences, path, true) ? kSuccess : kFailure;
}
