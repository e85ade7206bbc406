/*
 * Writes the facade's error records as a JSON array. The text form wraps a string stream in a
 * writer and hands it to the writer form. That form opens the array and emits one object per
 * record through WriteErrorJson, so every caller gets the same member layout.
 */
#include "ErrorsJson.h"

#include <sstream>

namespace zu::api
{
std::string WriteErrorsJson(const std::vector<ErrorRecord>& errors)
{
    std::ostringstream text;
    json::JsonStreamWriter writer(text);
    WriteErrorsJson(writer, errors);
    return text.str();
}

void WriteErrorsJson(json::JsonStreamWriter& writer, const std::vector<ErrorRecord>& errors)
{
    writer.BeginArray();
    for (const ErrorRecord& error : errors)
    {
        WriteErrorJson(writer, error);
    }
    writer.EndArray();
}

void WriteErrorJson(json::JsonStreamWriter& writer, const ErrorRecord& error)
{
    writer.BeginObject();
    writer.WriteKey("value").WriteInt(error.value);
    writer.WriteKey("category").WriteString(error.category);
    writer.WriteKey("message").WriteString(error.message);
    writer.EndObject();
}
} // namespace zu::api
