#pragma once

#include "zu/containers/Containers.h"
#include "json/JsonStreamWriter.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The JSON forms of plain values and container values in the facade's answers.
namespace zu::api
{
void WriteStringJson(json::JsonStreamWriter& writer, const std::string& text);
// An array of strings, on one line.
void WriteStringsJson(json::JsonStreamWriter& writer, const std::vector<std::string>& texts);

// {"path": the path as narrow text}.
void WritePathJson(json::JsonStreamWriter& writer, const std::filesystem::path& path);
// The path object as a whole text.
std::string WritePathJson(const std::filesystem::path& path);

// One JSON object, members in key order.
void WriteCompoundJson(json::JsonStreamWriter& writer, const containers::ICompoundObject& object);

// A typeless value by its value type; a type without JSON form throws std::runtime_error
// "Failed to serialize object of type \"<name>\" to a Json string".
void WriteTypelessJson(json::JsonStreamWriter& writer, const containers::IUniqueTypelessObject& value);
void WriteTypelessJson(json::JsonStreamWriter& writer, const containers::ISharedTypelessObject& value);
} // namespace zu::api
