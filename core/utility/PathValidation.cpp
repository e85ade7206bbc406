/*
 * Validates output paths. After the empty and length checks, only the part of the path beyond its
 * existing prefix is tested, element by element, under the path-element rule.
 */
#include "utility/PathValidation.h"

#include "utility/FileSystemErrors.h"
#include "utility/PathCharacters.h"
#include "utility/PathLength.h"
#include "utility/PathSplitting.h"
#include "utility/PathText.h"

#include <algorithm>

namespace zu::utility
{
namespace
{

bool IsValidElement(const std::filesystem::path& element)
{
    const std::u32string text = StripTrailingBackslashes(PathToUtf32(element));
    // An element that is empty after conversion counts as valid.
    return text.empty() || IsValidPathElement(text);
}

} // namespace

bool AreValidPathElements(std::filesystem::path::const_iterator first,
                          std::filesystem::path::const_iterator last)
{
    return std::all_of(first, last, IsValidElement);
}

bool IsValidRelativePath(const std::filesystem::path& path)
{
    if (path.empty())
    {
        return false;
    }
    const std::filesystem::path rest = path.relative_path();
    return AreValidPathElements(rest.begin(), rest.end());
}

zu::error::Error ValidatePath(const std::filesystem::path& path)
{
    if (path.empty())
    {
        return MakeEmptyPathError();
    }
    if (IsPathTooLong(path))
    {
        return MakePathTooLongError(path);
    }
    const std::filesystem::path existing = GetExistingPathPart(path);
    // Both paths are made weakly canonical so that "." and ".." still line up with the existing
    // part: with "/tmp" present and "x" missing, "/tmp/x/../new/a" becomes "/tmp/new/a", relative
    // "new/a".
    const std::filesystem::path relative = std::filesystem::weakly_canonical(path).lexically_relative(
        std::filesystem::weakly_canonical(existing));
    // lexically_relative gives an empty path when the two cannot be related, and that case is
    // accepted as well.
    if (relative.empty() || IsValidRelativePath(relative))
    {
        return MakeFileSystemSuccess();
    }
    return MakeFileSystemError(PathEmptyOrInvalid, GetInvalidPathMessage());
}

} // namespace zu::utility
