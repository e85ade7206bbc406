#include "preferences/PreferenceOptions.h"

#include <algorithm>
#include <cctype>

namespace zu::dlvo
{
std::string LowerCaseCopy(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

template <std::size_t N>
PreferenceOptions<N>::PreferenceOptions(const std::array<std::string, N>& options, bool caseSensitive)
    : options_(options), caseSensitive_(caseSensitive)
{
    if (!caseSensitive_)
    {
        for (std::string& option : options_)
        {
            option = LowerCaseCopy(option);
        }
    }
}

template <std::size_t N>
bool PreferenceOptions<N>::Contains(std::string_view text) const
{
    const std::string compared = caseSensitive_ ? std::string(text) : LowerCaseCopy(text);
    return std::find(options_.begin(), options_.end(), compared) != options_.end();
}

template <std::size_t N>
std::string PreferenceOptions<N>::Join() const
{
    std::string joined;
    for (const std::string& option : options_)
    {
        if (!joined.empty())
        {
            joined += ", ";
        }
        joined += option;
    }
    return joined;
}

template class PreferenceOptions<2>;
template class PreferenceOptions<4>;
} // namespace zu::dlvo
