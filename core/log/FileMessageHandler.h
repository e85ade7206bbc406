#pragma once

#include "log/Log.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace zu::log
{

// Appends each record as one whole log line to a file and flushes it, so a
// crash loses at most the record being written.
class FileMessageHandler final : public MessageHandler
{
public:
    // The file `name` in the existing folder `directory`, opened for appending.
    // An empty name is made from the UTC time of creation
    // ("YYYY-MM-DD-hh-mm-ss.log"). Null when the folder is missing or no
    // folder, the name holds one of ><|:&*?" or the file cannot be opened.
    // A failing status query other than a missing path throws
    // std::filesystem::filesystem_error.
    static std::shared_ptr<FileMessageHandler> Create(const std::filesystem::path& directory,
                                                      std::string_view name);

    // The directory joined with the file name.
    const std::filesystem::path& GetPath() const { return path_; }

    void Handle(Level level, std::string_view context, std::string_view message) override;
    void HandleStatus(std::string_view status) override;
    virtual ~FileMessageHandler();

private:
    FileMessageHandler(std::filesystem::path path, std::ofstream file);

    void Write(std::string_view text);

    const std::filesystem::path path_;
    std::ofstream file_;
    std::mutex mutex_;
};

// False when the name holds one of ><|:&*? or a double quote. Path
// separators pass.
bool IsAcceptedLogFileName(std::string_view name);

// "YYYY-MM-DD-hh-mm-ss.log" for the UTC time given.
std::string MakeTimedLogFileName(std::time_t utcSeconds);

} // namespace zu::log
