#pragma once

#include "ErrorRecord.h"
#include "json/JsonStreamWriter.h"

#include <string>
#include <vector>

// The error array of the facade: one {"value", "category", "message"} object per record, in list order.
namespace zu::api
{
std::string WriteErrorsJson(const std::vector<ErrorRecord>& errors);
void WriteErrorsJson(json::JsonStreamWriter& writer, const std::vector<ErrorRecord>& errors);
void WriteErrorJson(json::JsonStreamWriter& writer, const ErrorRecord& error);
} // namespace zu::api
