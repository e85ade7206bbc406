#pragma once

#include "error/Error.h"
#include "error/ErrorReporter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zu::error
{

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

} // namespace zu::error
