#pragma once

// The only way into RapidJSON for this project: every file sees the same
// assertion macro, so the library's inline code agrees everywhere.

#include "json/JsonAssertion.h"

#ifdef RAPIDJSON_ASSERT
#error "RapidJSON must be included through json/RapidJson.h only"
#endif

#define RAPIDJSON_ASSERT(x) ((x) ? static_cast<void>(0) : ::zu::json::OnJsonAssertionFailed())
#define RAPIDJSON_HAS_STDSTRING 1

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/ostreamwrapper.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
