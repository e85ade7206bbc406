/*
 * Routes JSON reading errors and warnings to the log under one shared context, so every such
 * message can be found under "zu::utility::ReadJson".
 */
#include "json/JsonReadLog.h"

#include "log/Log.h"

namespace zu::utility
{
namespace
{

constexpr std::string_view kContext = "zu::utility::ReadJson";

} // namespace

void LogJsonReadError(std::string_view message)
{
    zu::log::Log(zu::log::Level::Error, kContext, message);
}

void LogJsonReadWarning(std::string_view message)
{
    zu::log::Log(zu::log::Level::Warning, kContext, message);
}

} // namespace zu::utility
