#pragma once

#include "error/ErrorCategory.h"

#include <cstdint>
#include <string>

namespace zu::dlvo::exporter
{

// Reports one error of an output in its own category (JSON, EXR, PTS, USD, FBX ...), so that every output
// words its failures the same way and the user sees which output lost what.
void ReportIn(const error::ErrorCategory& category, int32_t value, std::string text);

// kNoData in the Generic category, "no data is available": an output is switched on but the track has no
// samples.
void ReportNoData();

// kOutOfMemory in the Generic category, with the text given.
void ReportGenericError(std::string text);

} // namespace zu::dlvo::exporter
