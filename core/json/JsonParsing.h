#pragma once

#include "json/RapidJson.h"

#include <string_view>

namespace zu::utility
{

/// Deepest nesting of objects and arrays that is read. Far above any real take or configuration file;
/// it keeps hostile input from exhausting the stack in the conversion that follows the parse.
inline constexpr unsigned kMaxJsonDepth = 256;

/// The text of one of RapidJSON's parse error codes (0 to 17).
const char* GetParseErrorText(rapidjson::ParseErrorCode code);

/// Parses the first value of the text, which ends at its first NUL or at the end of the view; comments
/// are allowed and text after the value is not examined. Failures are logged under
/// "zu::utility::ReadJson"; the answer is whether the document holds the value.
bool ParseJsonDocument(std::string_view text, rapidjson::Document& document);

} // namespace zu::utility
