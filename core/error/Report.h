#pragma once

#include "error/Error.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

// Reporting a record: the base of every reporter and the routing of records to the calling thread's
// current reporter, which scopes set.
namespace zu::error
{

// Receives error records. Reporters are owned by shared pointers made for
// their concrete type, so nothing deletes through this base.
class ErrorReporter
{
public:
    virtual void Report(const Error& error) = 0;
    // Called when a scope makes this reporter current on a thread.
    virtual void OnScopeBegin() {}
    // Called when that scope ends.
    virtual void OnScopeEnd() {}

protected:
    ErrorReporter() = default;
    ErrorReporter(const ErrorReporter&) = default;
    ErrorReporter& operator=(const ErrorReporter&) = default;
    ~ErrorReporter() = default;
};

// Hands the record to the calling thread's current reporter (top of its
// stack, else the default reporter). Only {0, Default} is dropped.
void Report(const Error& error);

// Reports one failure in the category of the part that failed (JSON, EXR, USD, FBX, Default ...), so
// that every part words its failures the same way and the user sees which part lost what.
void ReportIn(const ErrorCategory& category, int32_t value, std::string text);

// The calling thread's current reporter: top of its stack, else the default.
std::shared_ptr<ErrorReporter> GetErrorReporter();

// The process-wide default: an ErrorMessageReporter "DefaultErrorReporter"
// until replaced.
std::shared_ptr<ErrorReporter> GetDefaultErrorReporter();

// Replaces the default reporter; meant for start-up, not synchronised with
// threads that report at the same moment.
void SetDefaultErrorReporter(std::shared_ptr<ErrorReporter> reporter);

// The calling thread's reporter stack (top at the back), created empty on the
// thread's first use and destroyed with what it holds when the thread ends.
using ReporterStack = std::deque<std::shared_ptr<ErrorReporter>>;
ReporterStack& GetThreadReporterStack();

// Makes a reporter current on the calling thread for the guard's lifetime.
// Guards nest strictly per thread; a null reporter makes the guard do nothing.
class ScopedErrorReporter
{
public:
    explicit ScopedErrorReporter(std::shared_ptr<ErrorReporter> reporter);
    ~ScopedErrorReporter();

    ScopedErrorReporter(const ScopedErrorReporter&) = delete;
    ScopedErrorReporter& operator=(const ScopedErrorReporter&) = delete;

private:
    std::shared_ptr<ErrorReporter> reporter_;
};

} // namespace zu::error
