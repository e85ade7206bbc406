#pragma once

#include "error/Error.h"

#include <filesystem>
#include <string>

namespace zu::utility
{

/// Values of the file utilities' error records; a record is a failure when its value is not 0.
enum FileSystemErrorValue : int32_t
{
    FileSystemSuccess = error::value::kFileSystemSuccess,
    PathDoesNotExist = error::value::kPathDoesNotExist,
    PathNotAccessible = error::value::kPathNotAccessible,
    PathEmptyOrInvalid = error::value::kPathEmptyOrInvalid,
    PathNotADirectory = error::value::kPathNotADirectory,
    PathTooLong = error::value::kPathTooLong,
    UnexpectedFileSystemException = error::value::kUnexpectedFileSystemException,
};

/// A record of the file utilities' category.
zu::error::Error MakeFileSystemError(int32_t value, std::string message);

/// Value 0 of the file utilities' category, without message.
zu::error::Error MakeFileSystemSuccess();

/// Value 10, "path is empty".
zu::error::Error MakeEmptyPathError();

/// Value 13; the message names a too long element, or else the path's length.
zu::error::Error MakePathTooLongError(const std::filesystem::path& path);

/// Value 3, "filesystem error: " + the system's text.
zu::error::Error MakeAccessError(const std::string& text);

} // namespace zu::utility
