/*
 * Writes validated preferences as JSON, either to a stream or to a file, optionally merged over
 * the defaults first. A file write runs in a fixed order: validation, an empty-path check, the
 * extension forced to ".json", the parent folder prepared, then ReplaceFile. ReplaceFile writes a
 * uniquely named temporary file beside the target and renames it over the target. Any failure
 * before the rename removes the temporary file, and an exception from the JSON writer is rethrown
 * only after that removal.
 */
#include "preferences/PreferenceWriting.h"

#include "log/Log.h"
#include "preferences/PreferenceMerging.h"
#include "preferences/PreferenceValidation.h"
#include "preferences/PreferencesLog.h"
#include "utility/DirectoryPreparation.h"
#include "json/WriteJson.h"

#include <atomic>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace zu::dlvo
{
namespace
{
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
    // The counter is atomic so threads writing at the same time each draw a different number; the
    // post-increment hands out 0, 1, 2 and so on.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = path;
    // For example, "/cfg/prefs.json" in process 4321 with counter 0 becomes
    // "/cfg/prefs.json.4321.0.tmp". Staying in the same folder keeps the later rename on one file
    // system.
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
    // The merged copy is owned here and deleted when the function returns, after its text has been
    // written.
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
    // Closing flushes the buffered text, so a write error that only shows up at the flush is still
    // caught by the fail check.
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
        // Removes the partial file before rethrowing; the error-code overload keeps the removal
        // itself from throwing.
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    std::error_code renameError;
    if (written)
    {
        // Replaces an existing target in one step, so readers see either the old file or the
        // complete new one.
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
    // For example, "prefs.txt" becomes "prefs.json" and "prefs" gains ".json".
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
