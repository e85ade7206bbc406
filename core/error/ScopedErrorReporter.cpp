/*
 * Pushes the reporter onto the calling thread's reporter stack for the guard's lifetime and tells
 * it when that scope begins and ends.
 */
#include "error/ScopedErrorReporter.h"

#include "error/ReporterStack.h"

namespace zu::error
{

ScopedErrorReporter::ScopedErrorReporter(std::shared_ptr<ErrorReporter> reporter)
    : reporter_(std::move(reporter))
{
    if (!reporter_)
    {
        return;
    }
    ReporterStack& stack = GetThreadReporterStack();
    stack.push_back(reporter_);
    try
    {
        reporter_->OnScopeBegin();
    }
    catch (...)
    {
        // The destructor will not run: leave the stack as it was.
        stack.pop_back();
        throw;
    }
}

ScopedErrorReporter::~ScopedErrorReporter()
{
    if (!reporter_)
    {
        return;
    }
    ReporterStack& stack = GetThreadReporterStack();
    if (!stack.empty())
    {
        stack.pop_back();
    }
    // The pop comes first, so whatever OnScopeEnd reports goes to the reporter beneath.
    reporter_->OnScopeEnd();
}

} // namespace zu::error
