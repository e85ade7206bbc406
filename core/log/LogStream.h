#pragma once

#include "log/Level.h"

#include <sstream>
#include <string>
#include <string_view>

namespace zu::log
{

// Collects one message with stream insertions and logs it, as one record,
// when destroyed.
class LogStream
{
public:
    LogStream(Level level, std::string_view context);
    ~LogStream();

    LogStream(const LogStream&) = delete;
    LogStream& operator=(const LogStream&) = delete;

    template <typename T>
    LogStream& operator<<(const T& value)
    {
        stream_ << value;
        return *this;
    }

private:
    Level level_;
    std::string context_;
    std::ostringstream stream_;
};

} // namespace zu::log
