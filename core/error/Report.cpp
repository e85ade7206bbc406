/*
 * Routes records to the reporter on top of the calling thread's stack, or to the process-wide
 * default when that stack is empty. ScopedErrorReporter pushes a reporter and calls its
 * OnScopeBegin when built; it pops the stack and calls OnScopeEnd when destroyed. Scopes on one
 * thread must therefore end in the reverse order of opening. The default starts as a message
 * reporter that logs.
 */
#include "error/Report.h"

#include "error/ErrorReporters.h"

#include <boost/thread/tss.hpp>

#include <mutex>

namespace zu::error
{

namespace
{

struct DefaultReporter
{
    // Guards the pointer only: a reporter taken out keeps working while
    // another thread replaces the default.
    std::mutex mutex;
    std::shared_ptr<ErrorReporter> reporter = std::make_shared<ErrorMessageReporter>("DefaultErrorReporter");
};

DefaultReporter& GetDefault()
{
    static DefaultReporter instance;
    return instance;
}

bool IsDefaultSuccess(const Error& error)
{
    // Only success in the Default category is skipped; value 0 in any other category is still
    // passed on.
    return error.value == 0 && error.Category() == DefaultCategory;
}

} // namespace

void Report(const Error& error)
{
    if (IsDefaultSuccess(error))
    {
        return;
    }
    // The shared-pointer copy keeps the reporter alive even if another thread replaces the default
    // during this call.
    const std::shared_ptr<ErrorReporter> reporter = GetErrorReporter();
    reporter->Report(error);
}

void ReportIn(const ErrorCategory& category, int32_t value, std::string text)
{
    Report(Error(value, category, std::move(text)));
}

std::shared_ptr<ErrorReporter> GetErrorReporter()
{
    const ReporterStack& stack = GetThreadReporterStack();
    if (!stack.empty())
    {
        return stack.back();
    }
    return GetDefaultErrorReporter();
}

std::shared_ptr<ErrorReporter> GetDefaultErrorReporter()
{
    DefaultReporter& instance = GetDefault();
    std::lock_guard lock(instance.mutex);
    return instance.reporter;
}

void SetDefaultErrorReporter(std::shared_ptr<ErrorReporter> reporter)
{
    if (!reporter)
    {
        return;
    }
    DefaultReporter& instance = GetDefault();
    std::lock_guard lock(instance.mutex);
    instance.reporter.swap(reporter);
    // The old default is released outside the lock.
}

ReporterStack& GetThreadReporterStack()
{
    // Each thread gets its own stack, made on first use and deleted by the thread-specific pointer
    // when the thread ends.
    static boost::thread_specific_ptr<ReporterStack> stacks;
    ReporterStack* stack = stacks.get();
    if (stack == nullptr)
    {
        stack = new ReporterStack();
        stacks.reset(stack);
    }
    return *stack;
}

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
    // A null reporter pushed nothing, so nothing is popped.
    if (!reporter_)
    {
        return;
    }
    ReporterStack& stack = GetThreadReporterStack();
    if (!stack.empty())
    {
        stack.pop_back();
    }
    reporter_->OnScopeEnd();
}

} // namespace zu::error
