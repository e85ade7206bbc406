#pragma once

#include "take/Take.h"
#include "json/RapidJson.h"

#include <optional>

namespace zu::dlvo::query
{

// The take a parsed take file describes, read from the document itself instead of through container
// objects, for documents in the plain form: an object root, and in every object names without NUL or
// "/" that are each used once, nested no deeper than 64 levels. Every member is read as the container
// readers of the take read it: its value's kind decides as it does there, and values whose reading is
// not plain (numbers of other kinds, frame mode and state texts, lists of numbers, metadata) are turned
// into the very container values the document reading gives and read by those same readers. Empty for
// any other document, which goes the container way then.
std::optional<take::Take> ReadPlainTakeJson(const rapidjson::Value& root);

} // namespace zu::dlvo::query
