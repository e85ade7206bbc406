#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zu::dlvo
{
// The accepted texts of a preference. A list that ignores case keeps its options lower-cased and
// compares a lower-cased copy of the text.
template <std::size_t N>
class PreferenceOptions
{
public:
    PreferenceOptions(const std::array<std::string, N>& options, bool caseSensitive);

    bool Contains(std::string_view text) const;
    // The options in list order joined by ", ".
    std::string Join() const;

private:
    std::array<std::string, N> options_;
    bool caseSensitive_;
};

// Byte-wise lower case through the standard library's tolower.
std::string LowerCaseCopy(std::string_view text);

extern template class PreferenceOptions<2>;
extern template class PreferenceOptions<4>;
} // namespace zu::dlvo
