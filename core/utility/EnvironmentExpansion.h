#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zu::utility
{

/// A ${NAME} reference: "$", "{", one or more characters other than "$", "{" and "}", then "}".
inline constexpr std::string_view kEnvironmentReferencePattern = R"(\$\{([^${}]+)\})";

/// How often one name may be expanded in one text; stops values that refer to themselves.
inline constexpr unsigned kMaxExpansionsPerName = 100;

/// Longest text the expansion works on, unless the text itself is longer.
inline constexpr std::size_t kMaxExpansionWorkLength = 64 * 1024;

struct EnvironmentReference
{
    std::size_t position;
    std::size_t length;
    std::string_view name;
};

/// The first match of `kEnvironmentReferencePattern` at or after `from`. Scanned by hand: the standard
/// regular expressions recurse once per character and overflow the stack on long texts.
std::optional<EnvironmentReference> FindEnvironmentReference(std::string_view text, std::size_t from = 0);

/// Replaces every ${NAME} by the value of the environment variable NAME. A reference to an unset or empty
/// variable stays as written; values that hold references are expanded in turn.
std::string ExpandEnvironmentVariables(const std::string& text);

} // namespace zu::utility
