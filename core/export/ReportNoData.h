#pragma once

#include <string>

namespace zu::dlvo::exporter
{

// kNoData of the "Generic" category, "no data is available": an output is switched on but the track has no
// samples.
void ReportNoData();

// kOutOfMemory of the "Generic" category, with the text.
void ReportGenericError(std::string text);

} // namespace zu::dlvo::exporter
