#pragma once

#include "error/ErrorReporter.h"

#include <memory>

namespace zu::error
{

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
