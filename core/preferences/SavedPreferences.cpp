#include "preferences/SavedPreferences.h"

#include "log/Log.h"
#include "preferences/DefaultPreferences.h"
#include "preferences/PreferenceSanitizing.h"
#include "preferences/PreferenceValidation.h"
#include "preferences/PreferencesLog.h"
#include "utility/ConfigLoading.h"
#include "utility/Environment.h"
#include "zu/api/DelvoPreferences.h"
#include "zu/utility/Clone.h"

#include <functional>
#include <vector>

namespace zu::dlvo
{
namespace
{
// Room for any path the system can hand out; a cut path would name another file.
constexpr std::size_t kSavedPathBufferLength = 4096;

using Loader = std::function<bool(containers::ICompoundObject*)>;

containers::ICompoundObject* ReadOverDefaults(const Loader& load)
{
    utility::OwnedPtr<containers::ICompoundObject> copy(
        utility::CloneAs<containers::ICompoundObject>(GetDefaultPreferences()));
    if (copy == nullptr || !load(copy.get()) || !ValidatePreferences(copy.get()))
    {
        return nullptr;
    }
    SanitizePreferences(copy.get());
    return copy.release();
}
} // namespace

std::filesystem::path GetSavedPreferencesPath()
{
    std::vector<char> buffer(kSavedPathBufferLength);
    const std::size_t count = ZuDelvoSavedPreferencesPath(buffer.size(), buffer.data());
    return std::filesystem::path(std::string(buffer.data(), count));
}

void WarnNoConfigurationFolder()
{
    const utility::Environment* environment = utility::Environment::Get();
    if (!environment->IsFirstReportOf("saved preferences"))
    {
        return;
    }
    log::Log(log::Level::Warning, kDelvoApiContext,
             "The Delvo UserPreferences are neither read nor saved as " + environment->GetRootProblem());
}

containers::ICompoundObject* ReadPreferences(const std::filesystem::path& path)
{
    return ReadOverDefaults(
        [&path](containers::ICompoundObject* target)
        { return utility::LoadConfigFromFile(path, utility::ConfigTexts::kAsWritten, target); });
}

containers::ICompoundObject* ReadPreferencesFromText(const std::string& text)
{
    return ReadOverDefaults(
        [&text](containers::ICompoundObject* target)
        { return utility::LoadConfigFromString(text, utility::ConfigTexts::kAsWritten, target); });
}
} // namespace zu::dlvo
