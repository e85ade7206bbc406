/*
 * Creates a file writer only after checking the folder, the name and that the file opens for
 * appending; each record then goes through FormatLogLine to a stream that is flushed after every
 * write under the handler's mutex. Two free helpers check a name and build one from a time.
 */
#include "log/FileMessageHandler.h"

#include <algorithm>

namespace zu::log
{
namespace fs = std::filesystem;

std::shared_ptr<FileMessageHandler> FileMessageHandler::Create(const fs::path& directory,
                                                               std::string_view name)
{
    // A missing path answers not_found; any other failure of the query throws.
    const fs::file_status status = fs::status(directory);
    if (!fs::exists(status) || !fs::is_directory(status))
    {
        return nullptr;
    }
    if (!name.empty() && !IsAcceptedLogFileName(name))
    {
        return nullptr;
    }
    const std::string fileName = name.empty() ? MakeTimedLogFileName(std::time(nullptr)) : std::string(name);
    fs::path path = directory / fileName;
    // ios::app adds to an existing file instead of truncating it.
    std::ofstream file(path, std::ios::out | std::ios::app);
    if (!file.is_open())
    {
        // A writer that could write nothing would report a failure as success.
        return nullptr;
    }
    return std::shared_ptr<FileMessageHandler>(new FileMessageHandler(std::move(path), std::move(file)));
}

FileMessageHandler::FileMessageHandler(fs::path path, std::ofstream file)
    : path_(std::move(path)), file_(std::move(file))
{
}

FileMessageHandler::~FileMessageHandler() = default;

void FileMessageHandler::Handle(Level level, std::string_view context, std::string_view message)
{
    Write(FormatLogLine(level, context, message));
}

void FileMessageHandler::HandleStatus(std::string_view status)
{
    Write(status);
}

void FileMessageHandler::Write(std::string_view text)
{
    const std::lock_guard lock(mutex_);
    file_ << text;
    file_.flush();
}

bool IsAcceptedLogFileName(std::string_view name)
{
    // Checks the seven listed characters in one scan and the double quote in a second; a slash
    // still passes, so a name can reach into a subfolder of the directory.
    return name.find_first_of("><|:&*?") == std::string_view::npos &&
           name.find('"') == std::string_view::npos;
}

std::string MakeTimedLogFileName(std::time_t utcSeconds)
{
    std::tm utc{};
    gmtime_r(&utcSeconds, &utc);
    char text[64] = {};
    const std::size_t length = std::strftime(text, sizeof(text), "%F-%T", &utc);
    std::string name(text, length);
    // %F-%T gives YYYY-MM-DD-hh:mm:ss; the colons become hyphens, since IsAcceptedLogFileName
    // refuses them.
    std::replace(name.begin(), name.end(), ':', '-');
    return name + ".log";
}

} // namespace zu::log
