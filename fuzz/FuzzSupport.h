#pragma once

#include "log/Log.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace zu::fuzz
{

// Drops every log record: the parsers log each fault they meet, and writing them would slow the run.
class DroppingHandler final : public log::MessageHandler
{
public:
    void Handle(log::Level, std::string_view, std::string_view) override {}
    void HandleStatus(std::string_view) override {}
};

// Keeps the drop handler current on the fuzzing thread for the whole run.
inline void SilenceLogging()
{
    static log::ScopedMessageHandler scope(std::make_shared<DroppingHandler>());
}

// The input as a text, cut at its first NUL as the readers see a C string.
inline std::string TextOf(const uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace zu::fuzz
