/*
 * Sends each record to the log at ERROR level, under the reporter's name, as ToString's text.
 */
#include "error/ErrorMessageReporter.h"

#include "log/Log.h"

namespace zu::error
{

ErrorMessageReporter::ErrorMessageReporter(std::string_view name) : name_(name) {}

void ErrorMessageReporter::Report(const Error& error)
{
    zu::log::Log(zu::log::Level::Error, name_, ToString(error));
}

} // namespace zu::error
