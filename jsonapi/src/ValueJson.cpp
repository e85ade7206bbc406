/*
 * Routes plain strings, string lists, paths and container values into a JSON stream writer.
 * Container values go through the containers library's WriteJson and WriteJsonValue. The text form
 * of the path wraps its own string stream writer.
 */
#include "ValueJson.h"

#include "json/WriteJson.h"

#include <sstream>

namespace zu::api
{
void WriteStringJson(json::JsonStreamWriter& writer, const std::string& text)
{
    writer.WriteString(text);
}

void WriteStringsJson(json::JsonStreamWriter& writer, const std::vector<std::string>& texts)
{
    writer.BeginArray();
    for (const std::string& text : texts)
    {
        writer.WriteString(text);
    }
    writer.EndArray();
}

void WritePathJson(json::JsonStreamWriter& writer, const std::filesystem::path& path)
{
    writer.BeginObject();
    // The path is written as given; it is neither made absolute nor normalised here.
    writer.WriteKey("path").WriteString(path.string());
    writer.EndObject();
}

std::string WritePathJson(const std::filesystem::path& path)
{
    std::ostringstream text;
    json::JsonStreamWriter writer(text);
    WritePathJson(writer, path);
    return text.str();
}

void WriteCompoundJson(json::JsonStreamWriter& writer, const containers::ICompoundObject& object)
{
    containers::WriteJson(writer, object);
}

void WriteTypelessJson(json::JsonStreamWriter& writer, const containers::IUniqueTypelessObject& value)
{
    // Both typeless overloads pass the value's address to the same WriteJsonValue, which chooses
    // the JSON form from the value type.
    containers::WriteJsonValue(writer, &value);
}

void WriteTypelessJson(json::JsonStreamWriter& writer, const containers::ISharedTypelessObject& value)
{
    containers::WriteJsonValue(writer, &value);
}
} // namespace zu::api
