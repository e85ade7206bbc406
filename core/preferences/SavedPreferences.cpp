/*
 * Finds the saved preferences file, reads preferences from a file or JSON text over a fresh copy
 * of the built-in defaults, and writes them back as JSON. Both readers start from a clone of the
 * defaults, so keys the input lacks keep their default values. The loaded copy must pass
 * validation before it is sanitised and handed to the caller, who then owns it. Writing validates
 * first, can merge the given values over another clone of the defaults, and swaps the target only
 * after a complete write to a temporary file beside it.
 */
#include "preferences/SavedPreferences.h"

#include "containers/CompoundReaders.h"
#include "log/Log.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/PreferenceSanitizing.h"
#include "preferences/PreferenceValidation.h"
#include "preferences/PreferenceValues.h"
#include "utility/ConfigLoading.h"
#include "utility/DirectoryPreparation.h"
#include "utility/Environment.h"
#include "zu/api/DelvoPreferences.h"
#include "zu/utility/Clone.h"
#include "json/WriteJson.h"

#include <atomic>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace zu::dlvo
{
namespace
{
using containers::ISharedTypelessObject;
using utility::OwnedPtr;

// Room for any path the system can hand out; a cut path would name another file.
constexpr std::size_t kSavedPathBufferLength = 4096;

using Loader = std::function<bool(containers::ICompoundObject*)>;

// The loader fills the cloned defaults, and sanitising runs only on a copy that passed validation.
// release hands ownership to the caller only on success; on every failure path the OwnedPtr
// deletes the copy.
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

void CopyValueOver(containers::ICompoundObject& target, const containers::ICompoundObject& source,
                   const std::string& name)
{
    // Both lookups are held by OwnedPtr and released when the function returns. A name the source
    // lacks leaves the target unchanged.
    const OwnedPtr<ISharedTypelessObject> given(source.Get(name.c_str(), nullptr));
    const OwnedPtr<ISharedTypelessObject> existing(target.Get(name.c_str(), nullptr));
    if (given == nullptr)
    {
        return;
    }
    containers::IUniqueTypelessObject* payload = existing != nullptr ? existing->GetPayload() : nullptr;
    // Copying into the existing payload keeps the default's slot and kind. This falls through when
    // the target has no such value or CopyFrom refuses the source.
    if (payload != nullptr && payload->CopyFrom(given.get()))
    {
        return;
    }
    // A name the defaults lack, or a value of another kind: store a copy of its own.
    const OwnedPtr<ISharedTypelessObject> copy(utility::CloneAs<ISharedTypelessObject>(given.get()));
    // If cloning fails, the given value itself is stored instead.
    target.Set(name.c_str(), copy != nullptr ? copy.get() : given.get(), true);
}

// A new object: a deep copy of the defaults with every value of prefs copied over it, so it holds all
// keys of the defaults. Meant for objects that passed validation.
containers::ICompoundObject* MergeWithDefaults(const containers::ICompoundObject* prefs)
{
    OwnedPtr<containers::ICompoundObject> merged(
        utility::CloneAs<containers::ICompoundObject>(GetDefaultPreferences()));
    if (merged != nullptr && prefs != nullptr)
    {
        // Each name of prefs is copied in turn: names the defaults lack are added, the rest
        // overwrite defaults, and names found only in the defaults keep their default values.
        for (const std::string& name : containers::GetNames(*prefs))
        {
            CopyValueOver(*merged, *prefs, name);
        }
    }
    return merged.release();
}

void LogWriteFailure(const std::filesystem::path& path)
{
    log::Log(log::Level::Error, kUserPreferencesContext,
             "Failed to write preferences to \"" + path.string() + "\"");
}

bool PrepareParentDirectory(const std::filesystem::path& path)
{
    const error::Error result = utility::EnsureDirectory(path, true);
    if (result.IsSuccess())
    {
        return true;
    }
    std::string message = "failed to find or create parent directory";
    if (result.message && !result.message->empty())
    {
        message += " becuase \"" + *result.message + "\"";
    }
    log::Log(log::Level::Warning, kUserPreferencesContext, message);
    return false;
}

// A name beside the target that no other writer of this process or another one uses at the same time.
std::filesystem::path MakeTemporaryPath(const std::filesystem::path& path)
{
    // Atomic so concurrent writers each draw a different number; for example, process 4321's first
    // temporary file for "/cfg/a.json" is "/cfg/a.json.4321.0.tmp".
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = path;
    temporary += "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
    return temporary;
}

void WriteJsonText(const containers::ICompoundObject& prefs, std::ostream& stream, bool merge)
{
    if (!merge)
    {
        containers::WriteJson(prefs, stream);
        return;
    }
    const utility::OwnedPtr<containers::ICompoundObject> merged(MergeWithDefaults(&prefs));
    containers::WriteJson(*merged, stream);
}

// Writes the temporary file; false when it cannot be opened or written. An exception of the JSON
// writer passes on, the caller removes the file.
bool WriteTemporaryFile(const containers::ICompoundObject& prefs, const std::filesystem::path& temporary,
                        bool merge)
{
    std::ofstream file(temporary, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file.is_open())
    {
        return false;
    }
    WriteJsonText(prefs, file, merge);
    // Closing flushes the text, so a write error found only at the flush still shows in the fail
    // check.
    file.close();
    return !file.fail();
}

bool ReplaceFile(const containers::ICompoundObject& prefs, const std::filesystem::path& path, bool merge)
{
    const std::filesystem::path temporary = MakeTemporaryPath(path);
    std::error_code ignored;
    bool written = false;
    try
    {
        written = WriteTemporaryFile(prefs, temporary, merge);
    }
    catch (...)
    {
        // Removes the partial file before the exception goes on; the error code keeps the removal
        // itself from throwing.
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    std::error_code renameError;
    if (written)
    {
        // Renaming within the same folder swaps the complete file in one step, replacing an
        // existing target.
        std::filesystem::rename(temporary, path, renameError);
    }
    if (!written || renameError)
    {
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}
} // namespace

std::filesystem::path GetSavedPreferencesPath()
{
    // Only the count returned by ZuDelvoSavedPreferencesPath is taken from the buffer, so no
    // terminating null is relied on. A count of zero gives an empty path.
    std::vector<char> buffer(kSavedPathBufferLength);
    const std::size_t count = ZuDelvoSavedPreferencesPath(buffer.size(), buffer.data());
    return std::filesystem::path(std::string(buffer.data(), count));
}

void WarnNoConfigurationFolder()
{
    const utility::Environment* environment = utility::Environment::Get();
    // Only the first report of this topic in the environment is logged; later calls return
    // quietly.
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

bool WritePreferences(const containers::ICompoundObject* prefs, std::filesystem::path path, bool merge)
{
    if (!ValidatePreferences(prefs))
    {
        return false;
    }
    if (path.empty())
    {
        // Without a folder the file would land in the working folder.
        LogWriteFailure(path);
        return false;
    }
    // For example, "prefs.txt" becomes "prefs.json". This runs after the empty check, since an
    // empty path would otherwise become ".json" in the working folder.
    path.replace_extension(".json");
    if (!PrepareParentDirectory(path))
    {
        return false;
    }
    if (!ReplaceFile(*prefs, path, merge))
    {
        LogWriteFailure(path);
        return false;
    }
    return true;
}

bool WritePreferencesToStream(const containers::ICompoundObject* prefs, std::ostream& stream, bool merge)
{
    if (!ValidatePreferences(prefs))
    {
        return false;
    }
    WriteJsonText(*prefs, stream, merge);
    return !stream.fail();
}
} // namespace zu::dlvo
