#pragma once

#include "error/Error.h"
#include "error/Report.h"

#include <memory>
#include <string>
#include <vector>

namespace zu::testing
{

// An error record reduced to what tests compare: value, category name and message.
struct CapturedError
{
    int32_t value = 0;
    std::string category;
    std::string message;

    bool operator==(const CapturedError&) const = default;
};

// Makes a collecting reporter current on the constructing thread while it lives. Records reported from
// other threads that push the same reporter (as parallel exports do) are collected too.
class ErrorCapture
{
public:
    ErrorCapture();
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    std::vector<CapturedError> Records() const;
    // The reporter itself, for handing to worker threads.
    std::shared_ptr<error::ErrorReporter> Reporter() const;

private:
    class Collector;
    std::shared_ptr<Collector> collector_;
    std::unique_ptr<error::ScopedErrorReporter> scope_;
};

} // namespace zu::testing
