#include "log/LogStream.h"

#include "log/Log.h"

namespace zu::log
{

LogStream::LogStream(Level level, std::string_view context) : level_(level), context_(context) {}

LogStream::~LogStream()
{
    // A handler's exception would leave a destructor and end the process.
    try
    {
        Log(level_, context_, stream_.view());
    }
    catch (...)
    {
    }
}

} // namespace zu::log
