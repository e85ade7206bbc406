#pragma once

#include "error/Error.h"

#include <memory>

namespace zu::error
{

class IReportingContext;

// An entry of a list reporter: the record and the reporting context that was
// current on the reporting thread. Copies share the context.
struct ReportedError : Error
{
    std::shared_ptr<IReportingContext> context;

    ReportedError() = default;
    ReportedError(const Error& error, std::shared_ptr<IReportingContext> reportingContext)
        : Error(error), context(std::move(reportingContext))
    {
    }
};

} // namespace zu::error
