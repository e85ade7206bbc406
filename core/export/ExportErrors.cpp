#include "export/ExportErrors.h"

#include "error/ErrorValues.h"
#include "error/Report.h"

namespace zu::dlvo::exporter
{

void ReportIn(const error::ErrorCategory& category, int32_t value, std::string text)
{
    error::Report(error::Error(value, category, std::move(text)));
}

void ReportNoData()
{
    ReportIn(error::GenericCategory, error::value::kNoData, "no data is available");
}

void ReportGenericError(std::string text)
{
    ReportIn(error::GenericCategory, error::value::kOutOfMemory, std::move(text));
}

} // namespace zu::dlvo::exporter
