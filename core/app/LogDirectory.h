#pragma once

#include "log/FileMessageHandler.h"

#include <filesystem>
#include <memory>
#include <string>

namespace zu::dlvo::app
{
// The log folder of the environment joined with name; false, with a WARNING under "<name> Logging",
// when it neither exists nor can be created. An unknown log folder (ZU_DELVO_ROOT_DIR unset) gives
// false too, so nothing is written below the working folder.
bool CreateLogDirectory(const std::string& name, std::filesystem::path& folder);
// A new log file in the folder, named by the UTC time; logs its path under context once opened. Null
// when it cannot be opened.
std::shared_ptr<log::FileMessageHandler> CreateFileMessageHandler(const std::string& context,
                                                                  const std::filesystem::path& folder);
// "<name> Logging".
std::string GetLoggingContext(const std::string& name);
} // namespace zu::dlvo::app
