/*
 * Builds the nested JSON object that websocket clients receive for one log record. A stream writer
 * fills a string stream; the level is written as its name text, and context and message are copied
 * into strings.
 */
#include "network/WebsocketLogDocument.h"

#include "json/JsonStreamWriter.h"

#include <sstream>

namespace zu::log
{

std::string MakeWebsocketLogDocument(Level level, std::string_view context, std::string_view message)
{
    std::ostringstream stream;
    json::JsonStreamWriter writer(stream);
    writer.BeginObject();
    writer.WriteKey("log");
    writer.BeginObject();
    writer.WriteKey("level").WriteString(LevelName(level));
    writer.WriteKey("context").WriteString(std::string(context));
    writer.WriteKey("message").WriteString(std::string(message));
    writer.EndObject();
    writer.EndObject();
    // Taking str() from the moved stream can hand over its buffer instead of copying it.
    return std::move(stream).str();
}

} // namespace zu::log
