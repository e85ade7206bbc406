#include "time/ParseTimePoint.h"

#include <chrono>
#include <sstream>
#include <string>

#include <date/date.h>

namespace zu::time
{

TimePoint ParseTimePoint(std::string_view text)
{
    std::istringstream stream{std::string(text)};
    date::sys_time<std::chrono::milliseconds> parsed{};
    stream >> date::parse("%FT%TZ", parsed);
    if (stream.fail())
    {
        return TimePoint();
    }
    return TimePoint(parsed.time_since_epoch().count());
}

} // namespace zu::time
