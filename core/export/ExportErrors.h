#pragma once

#include <string>

namespace zu::dlvo::exporter
{

// kNoData in the Generic category, "no data is available": an output is switched on but the track has no
// samples.
void ReportNoData();

// kOutOfMemory in the Generic category, with the text given.
void ReportGenericError(std::string text);

} // namespace zu::dlvo::exporter
