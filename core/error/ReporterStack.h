#pragma once

#include "error/ErrorReporter.h"

#include <deque>
#include <memory>

namespace zu::error
{

// The calling thread's reporter stack (top at the back), created empty on the
// thread's first use and destroyed with what it holds when the thread ends.
using ReporterStack = std::deque<std::shared_ptr<ErrorReporter>>;
ReporterStack& GetThreadReporterStack();

} // namespace zu::error
