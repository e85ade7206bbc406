#include "utility/PathText.h"

#include "utility/Utf.h"

#include <algorithm>

namespace zu::utility
{

std::u32string PathToUtf32(const std::filesystem::path& path)
{
    // The standard library treats '\' as an ordinary character on POSIX, so it is converted here.
    std::u32string text = Utf8ToUtf32Replacing(path.native());
    std::ranges::replace(text, U'\\', U'/');
    return text;
}

std::filesystem::path Utf32ToPath(std::u32string_view text)
{
    return std::filesystem::path(Utf32ToUtf8(text));
}

std::u32string StripTrailingBackslashes(std::u32string_view text)
{
    while (!text.empty() && text.back() == U'\\')
    {
        text.remove_suffix(1);
    }
    return std::u32string(text);
}

} // namespace zu::utility
