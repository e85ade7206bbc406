#pragma once

#include "take/MediaSource.h"
#include "take/Slate.h"
#include "take/Take.h"
#include "zu/take/ITake.h"
#include "zu/take/ITakeCollection.h"
#include "json/JsonStreamWriter.h"

#include <string>
#include <vector>

// The JSON forms of takes in the facade's answers. The facade reads the fields of the core's takes
// directly: both libraries build the take model from the same sources.
namespace zu::api
{
// The take array: every element that is the take model's own Take, in collection order; other elements
// are left out.
std::string WriteTakesJson(const dlvo::take::ITakeCollection& takes);
void WriteTakesJson(json::JsonStreamWriter& writer, const dlvo::take::ITakeCollection& takes);

// The take object, members in their fixed order.
void WriteTakeJson(json::JsonStreamWriter& writer, const dlvo::take::Take& take);
// Writes nothing unless the take is the take model's own Take.
void WriteTakeJson(json::JsonStreamWriter& writer, const dlvo::take::ITake& take);

void WriteMediaSourceJson(json::JsonStreamWriter& writer, const dlvo::take::MediaSource& source);
void WriteMediaSourcesJson(json::JsonStreamWriter& writer,
                           const std::vector<dlvo::take::MediaSource>& sources);
void WriteSlateJson(json::JsonStreamWriter& writer, const dlvo::take::Slate& slate);

// "Progressive", "Interlaced", "PSF", any other value "Undefined".
const char* FrameModeName(std::uint8_t frameMode);
} // namespace zu::api
