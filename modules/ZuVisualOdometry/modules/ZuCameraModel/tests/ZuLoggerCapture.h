#pragma once

#include "ZuCameraModel/ZuLogger.h"

#include <iostream>
#include <sstream>
#include <string>

// Raises the lens-model logger's level and collects what it writes to standard
// error, restoring both when it goes out of scope.
class ZuLoggerCapture
{
public:
    explicit ZuLoggerCapture(int level)
        : previousLevel_(ZuLogger::GetLevel()), previous_(std::cerr.rdbuf(buffer_.rdbuf()))
    {
        ZuLogger::SetLevel(level);
    }

    ~ZuLoggerCapture()
    {
        std::cerr.rdbuf(previous_);
        ZuLogger::SetLevel(previousLevel_);
    }

    ZuLoggerCapture(const ZuLoggerCapture&) = delete;
    ZuLoggerCapture& operator=(const ZuLoggerCapture&) = delete;

    std::string Text() const { return buffer_.str(); }

private:
    std::ostringstream buffer_;
    int previousLevel_;
    std::streambuf* previous_;
};
