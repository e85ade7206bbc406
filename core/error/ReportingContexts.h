#pragma once

#include "error/IReportingContext.h"

#include <memory>

namespace zu::error
{

// Each thread keeps its own stack of contexts; a push is paired with a pop
// on the same thread.

// Puts the context on top of the calling thread's stack; null is ignored.
void PushReportingContext(std::shared_ptr<IReportingContext> context);

// Removes the top context; does nothing on an empty stack.
void PopReportingContext();

// Puts the context at the bottom when the calling thread's stack is empty;
// otherwise, or for null, does nothing.
void SetRootReportingContext(std::shared_ptr<IReportingContext> context);

// A new context merging the calling thread's stack: data merged from the
// oldest to the newest (newer values win), descriptions joined with "; ".
// An empty stack gives "inside an unknown context" with an empty compound.
std::shared_ptr<IReportingContext> GetCurrentReportingContext();

} // namespace zu::error
