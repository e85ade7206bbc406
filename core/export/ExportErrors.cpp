/*
 * Files the exporter's two generic records through error::ReportIn in the Generic category:
 * kNoData with fixed text, and kOutOfMemory with the caller's text.
 */
#include "export/ExportErrors.h"

#include "error/Error.h"
#include "error/Report.h"

namespace zu::dlvo::exporter
{

void ReportNoData()
{
    error::ReportIn(error::GenericCategory, error::value::kNoData, "no data is available");
}

void ReportGenericError(std::string text)
{
    error::ReportIn(error::GenericCategory, error::value::kOutOfMemory, std::move(text));
}

} // namespace zu::dlvo::exporter
