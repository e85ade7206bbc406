#include "utility/Uuid.h"

#include <boost/regex.hpp>

#include <regex>

namespace zu::utility
{

namespace
{

constexpr std::string_view kNilUuid = "00000000-0000-0000-0000-000000000000";

bool IsNilUuid(std::string_view text)
{
    return text == kNilUuid;
}

// Compiled once per thread: called for every take, and no lock is needed.
const boost::regex& UuidExpression()
{
    thread_local const boost::regex expression(
        "^[0-9a-fA-F]{8}\\b-[0-9a-fA-F]{4}\\b-[0-9a-fA-F]{4}\\b-[0-9a-fA-F]{4}\\b-[0-9a-fA-F]{12}$",
        boost::regex::perl);
    return expression;
}

} // namespace

bool IsValidUuid(std::string_view text)
{
    // A whole-text match: a search, or Perl's '$' alone, would let a trailing
    // line feed through.
    if (!boost::regex_match(text.begin(), text.end(), UuidExpression()))
    {
        return false;
    }
    return !IsNilUuid(text);
}

std::optional<std::string> FindUuid(const std::string& text)
{
    const std::regex expression(
        "[0-9a-fA-F]{8}\\b-[0-9a-fA-F]{4}\\b-[0-9a-fA-F]{4}\\b-[0-9a-fA-F]{4}\\b-[0-9a-fA-F]{12}",
        std::regex::ECMAScript);
    for (auto match = std::sregex_iterator(text.begin(), text.end(), expression);
         match != std::sregex_iterator(); ++match)
    {
        std::string found = match->str();
        if (!IsNilUuid(found))
        {
            return found;
        }
    }
    return std::nullopt;
}

} // namespace zu::utility
