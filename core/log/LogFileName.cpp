/*
 * Checks candidate log file names for forbidden characters, and builds a log file name from a UTC
 * time in seconds.
 */
#include "log/LogFileName.h"

#include <algorithm>

namespace zu::log
{

bool IsAcceptedLogFileName(std::string_view name)
{
    return name.find_first_of("><|:&*?") == std::string_view::npos &&
           name.find('"') == std::string_view::npos;
}

std::string MakeTimedLogFileName(std::time_t utcSeconds)
{
    std::tm utc{};
    gmtime_r(&utcSeconds, &utc);
    char text[64] = {};
    // "%F-%T" yields 19 characters, which fits in 64. The colons are then replaced so that the
    // name passes IsAcceptedLogFileName.
    const std::size_t length = std::strftime(text, sizeof(text), "%F-%T", &utc);
    std::string name(text, length);
    std::replace(name.begin(), name.end(), ':', '-');
    return name + ".log";
}

} // namespace zu::log
