#pragma once

#include "error/Error.h"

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

} // namespace zu::error
