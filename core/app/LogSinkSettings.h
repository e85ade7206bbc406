#pragma once

#include "log/Log.h"

#include <cstdint>
#include <string>

namespace zu::dlvo::app
{
// How one log output is set up.
struct LogSinkSettings
{
    bool enabled = false;
    // Drops raw status texts.
    bool suppressStatus = true;
    // Records up to this level pass; Off makes no output at all.
    log::Level maximumLevel = log::Level::Warning;
};

// Where the websocket log server listens.
struct LogServerEndpoint
{
    std::string address;
    std::uint16_t port = 0;
    std::uint16_t threadCount = 1;
};

// The settings of all outputs in one record.
struct LogSettings
{
    LogSinkSettings file;
    LogSinkSettings console;
    LogSinkSettings websocket;
    LogServerEndpoint endpoint;
};
} // namespace zu::dlvo::app
