/*
 * Repairs output paths. SanitizePath rejects empty and too long input, turns separators into '/',
 * repairs only the elements that do not exist yet and then tidies the end. An element is repaired
 * as UTF-32: trailing dots and spaces are trimmed, and characters the path rule forbids are
 * replaced or removed. Names can instead be repaired under the strict rule, without trimming. A
 * replacement of 0, or one the rule itself forbids, switches every repair to removal.
 */
#include "utility/PathSanitizing.h"

#include "utility/FileSystemErrors.h"
#include "utility/PathCharacters.h"
#include "utility/PathLength.h"
#include "utility/PathSplitting.h"
#include "utility/PathText.h"
#include "utility/Utf.h"

#include <algorithm>

namespace zu::utility
{
namespace
{

/// '\' never occurs inside a multi-byte UTF-8 sequence, so the bytes can be converted directly, which
/// keeps any invalid bytes of an existing folder name intact.
std::string WithForwardSlashes(const std::filesystem::path& path)
{
    std::string text = path.native();
    std::ranges::replace(text, '\\', '/');
    return text;
}

/// The replacement as a character, or nothing when offending characters are to be removed.
template <typename IsInvalid>
std::optional<char32_t> UsableReplacement(char replacement, IsInvalid isInvalid)
{
    // Going through unsigned char keeps high bytes positive: a char of -23 becomes 233, which both
    // rules reject, so removal is chosen.
    const char32_t candidate = static_cast<unsigned char>(replacement);
    if (candidate == 0 || isInvalid(candidate))
    {
        return std::nullopt;
    }
    return candidate;
}

template <typename IsInvalid>
std::u32string ReplaceOrRemove(std::u32string text, std::optional<char32_t> replacement, IsInvalid isInvalid)
{
    if (replacement)
    {
        // Replacing keeps the length; erasing below can shorten the text, even down to empty.
        std::ranges::replace_if(text, isInvalid, *replacement);
    }
    else
    {
        std::erase_if(text, isInvalid);
    }
    return text;
}

} // namespace

void NormalizePath(std::filesystem::path& path)
{
    if (path.empty())
    {
        return;
    }
    std::string text = WithForwardSlashes(path);
    // Stopping at two characters keeps a lone root: "a//" becomes "a", while "//" becomes "/".
    while (text.size() >= 2 && text.back() == '/')
    {
        text.pop_back();
    }
    path = std::move(text);
}

zu::error::Error SanitizePath(std::filesystem::path& path, char replacement)
{
    if (path.empty())
    {
        return MakeEmptyPathError();
    }
    // The length is checked on the input as given, before anything is rewritten.
    if (IsPathTooLong(path))
    {
        return MakePathTooLongError(path);
    }
    NormalizePath(path);
    SanitizeMissingPathPart(path, replacement);
    TidyPathEnd(path);
    if (path.empty())
    {
        return MakeEmptyPathError();
    }
    return MakeFileSystemSuccess();
}

void SanitizeMissingPathPart(std::filesystem::path& path, char replacement)
{
    std::filesystem::path existing;
    std::filesystem::path missing;
    SplitExistingPath(path, existing, missing);
    const std::filesystem::path repaired = SanitizeRelativePath(missing, replacement);
    // Appending "." would leave "existing/." behind, so it counts like nothing to add.
    if (repaired.empty() || repaired == ".")
    {
        path = existing;
    }
    else
    {
        path = existing / repaired;
    }
}

void TidyPathEnd(std::filesystem::path& path)
{
    std::string text = WithForwardSlashes(path);
    std::size_t position = text.size();
    // Each pass removes one trailing '/' or one trailing "/.": "a/b/./" goes from 6 to 5, then to
    // 3 and stops at 'b', giving "a/b"; ".." stops the loop because its second-to-last character
    // is no '/'.
    while (position >= 2)
    {
        const std::size_t last = position - 1;
        if (text[last] == '/')
        {
            position -= 1;
        }
        else if (text[last] == '.' && text[last - 1] == '/')
        {
            position -= 2;
        }
        else
        {
            break;
        }
    }
    // Keeps at least one character of a non-empty text: "/." shrinks to position 0 but keeps "/";
    // an empty text stays empty.
    text.resize(std::max<std::size_t>(position, std::min<std::size_t>(text.size(), 1)));
    path = std::move(text);
}

std::filesystem::path SanitizeRelativePath(const std::filesystem::path& path, char replacement)
{
    if (path.empty())
    {
        return {};
    }
    // POSIX paths have no root name; the root directory is kept as it is, like a root name.
    std::filesystem::path result = path.root_path();
    for (const auto& element : path.relative_path())
    {
        const std::u32string repaired = SanitizePathElement(PathToUtf32(element), replacement);
        if (!repaired.empty())
        {
            result /= Utf32ToPath(repaired);
        }
    }
    return result;
}

std::u32string SanitizePathElement(std::u32string_view element, char replacement)
{
    std::u32string text(element);
    // Trimming comes first, e.g. "a b. " becomes "a b".
    TrimTrailingDotsAndSpaces(text);
    const auto usable = UsableReplacement(replacement, IsInvalidPathCharacter);
    text = ReplaceOrRemove(std::move(text), usable, IsInvalidPathCharacter);
    if (!usable)
    {
        // Removal can leave a new trailing '.' or ' ' behind; replacement cannot.
        TrimTrailingDotsAndSpaces(text);
    }
    return text;
}

void TrimTrailingDotsAndSpaces(std::u32string& text)
{
    // "." and ".." are kept because trimming would turn them into empty text.
    if (IsDotOrDotDot(text))
    {
        return;
    }
    while (!text.empty() && (text.back() == U'.' || text.back() == U' '))
    {
        text.pop_back();
    }
}

std::u32string SanitizeNameStrict(std::u32string_view name, char replacement)
{
    // No trimming here, so trailing dots or spaces survive if the rule allows them.
    return ReplaceOrRemove(std::u32string(name), UsableReplacement(replacement, IsInvalidNameCharacter),
                           IsInvalidNameCharacter);
}

std::string SanitizeFileName(std::string_view name, char replacement)
{
    // The text is repaired as UTF-32 and encoded back to UTF-8.
    return Utf32ToUtf8(SanitizePathElement(Utf8ToUtf32(name), replacement));
}

} // namespace zu::utility
