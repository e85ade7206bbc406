/*
 * Finds or makes the folder that log files go to and opens a log file in it. The folder is the
 * environment's log root joined with a set-up name. Every failure is turned into a false or null
 * result plus a WARNING, never an exception. CreateLogDirectory must succeed before
 * CreateFileMessageHandler is given its folder.
 */
#include "app/LogDirectory.h"

#include "log/Log.h"
#include "utility/Environment.h"

#include <system_error>

namespace zu::dlvo::app
{
namespace
{
// The key handed to Environment::GetPath for the log root.
constexpr unsigned kLogFolder = 7;

void WarnNoLogDirectory(const std::string& name, const std::filesystem::path& folder)
{
    log::Log(log::Level::Warning, GetLoggingContext(name),
             "Could not create Log output directory on disk, path is invalid: " + folder.string() +
                 ". Logs will not be written to disk!");
}

void WarnNoLogFolderVariable(const std::string& name)
{
    log::Log(log::Level::Warning, GetLoggingContext(name),
             "No Log output directory as " + utility::Environment::Get()->GetRootProblem() +
                 ". Logs will not be written to disk!");
}

// Any existing entry counts, whatever its kind; the file output then finds out whether it is usable.
bool ExistsOrCreated(const std::filesystem::path& folder)
{
    // The error_code overloads make filesystem failures return a result instead of throwing.
    std::error_code error;
    // exists reports false on an error as well, so an unreadable path falls through to an attempt
    // to create it.
    if (std::filesystem::exists(folder, error))
    {
        return true;
    }
    const bool created = std::filesystem::create_directories(folder, error);
    // True only when this call created the folder and reported no error.
    return created && !error;
}
} // namespace

std::string GetLoggingContext(const std::string& name)
{
    return name + " Logging";
}

bool CreateLogDirectory(const std::string& name, std::filesystem::path& folder)
{
    const std::filesystem::path logRoot = utility::Environment::Get()->GetPath(kLogFolder);
    if (logRoot.empty())
    {
        // Cleared so the caller never keeps a path from an earlier call.
        folder.clear();
        WarnNoLogFolderVariable(name);
        return false;
    }
    // For name "Recorder" this is "<log root>/Recorder".
    folder = logRoot / name;
    if (!ExistsOrCreated(folder))
    {
        WarnNoLogDirectory(name, folder);
        return false;
    }
    return true;
}

std::shared_ptr<log::FileMessageHandler> CreateFileMessageHandler(const std::string& context,
                                                                  const std::filesystem::path& folder)
{
    std::shared_ptr<log::FileMessageHandler> file;
    try
    {
        // The filesystem_error that Create may throw is caught below and turned into a null
        // result.
        file = log::FileMessageHandler::Create(folder, "");
    }
    catch (const std::filesystem::filesystem_error&)
    {
        return nullptr;
    }
    // Create may also give null without throwing; then no INFO record is written.
    if (file != nullptr)
    {
        log::Log(log::Level::Info, context, "Logs will be written to: " + file->GetPath().string());
    }
    return file;
}
} // namespace zu::dlvo::app
