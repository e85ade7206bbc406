#pragma once

#include <string>

namespace zu::dlvo::exporter
{

// {2, "Generic", "no data is available"}: an output is switched on but the track has no samples.
void ReportNoData();

// {3, "Generic", text}.
void ReportGenericError(std::string text);

} // namespace zu::dlvo::exporter
