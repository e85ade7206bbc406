/*
 * Two wrappers that each report one Generic-category error through error::Report, one with fixed
 * text and one with the caller's text.
 */
#include "export/ReportNoData.h"

#include "error/ErrorValues.h"
#include "error/Report.h"

namespace zu::dlvo::exporter
{

void ReportNoData()
{
    error::Report(error::Error(error::value::kNoData, error::GenericCategory, "no data is available"));
}

void ReportGenericError(std::string text)
{
    error::Report(error::Error(error::value::kOutOfMemory, error::GenericCategory, std::move(text)));
}

} // namespace zu::dlvo::exporter
