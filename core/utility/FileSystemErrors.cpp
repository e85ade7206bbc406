/*
 * Builds the file utilities' error records, all in one category, so each carries a value and a
 * readable message; only the path-too-long record inspects its path to choose the message.
 */
#include "utility/FileSystemErrors.h"

#include "utility/PathLength.h"

namespace zu::utility
{

zu::error::Error MakeFileSystemError(int32_t value, std::string message)
{
    return zu::error::Error(value, zu::error::FileUtilitiesCategory, std::move(message));
}

zu::error::Error MakeFileSystemSuccess()
{
    return zu::error::Error(FileSystemSuccess, zu::error::FileUtilitiesCategory);
}

zu::error::Error MakeEmptyPathError()
{
    return MakeFileSystemError(PathEmptyOrInvalid, "path is empty");
}

zu::error::Error MakePathTooLongError(const std::filesystem::path& path)
{
    // An element over the limit is reported first; otherwise the message gives the whole length in
    // UTF-16 units, e.g. "path is too long (300 characters)".
    if (HasTooLongPathElement(path))
    {
        return MakeFileSystemError(PathTooLong, "a component of the path exceeds the character limit");
    }
    return MakeFileSystemError(PathTooLong,
                               "path is too long (" + std::to_string(GetPathLength(path)) + " characters)");
}

zu::error::Error MakeAccessError(const std::string& text)
{
    return MakeFileSystemError(PathNotAccessible, "filesystem error: " + text);
}

} // namespace zu::utility
