/*
 * Keeps a stack of contexts for each thread and offers push, pop, setting a root and a merged
 * snapshot. The front of the list is the newest context and the back the oldest. The snapshot
 * reads from back to front, so older descriptions come first and newer data overrides older.
 */
#include "error/ReportingContexts.h"

#include "error/ReportingContext.h"

#include <boost/thread/tss.hpp>

#include <list>
#include <string>

namespace zu::error
{

namespace
{

// Newest first; one per thread, released with its contexts when the thread ends.
using ContextStack = std::list<std::shared_ptr<IReportingContext>>;

ContextStack& GetThreadContextStack()
{
    static boost::thread_specific_ptr<ContextStack> stacks;
    ContextStack* stack = stacks.get();
    if (stack == nullptr)
    {
        stack = new ContextStack();
        stacks.reset(stack);
    }
    return *stack;
}

// Needs a non-empty stack. The oldest data is copied, so the contexts on the stack stay unchanged.
ReportingContext::CompoundPtr MergeData(const ContextStack& stack)
{
    auto oldest = stack.rbegin();
    ReportingContext::CompoundPtr data = CopyCompound((*oldest)->GetData().get());
    for (auto newer = std::next(oldest); newer != stack.rend(); ++newer)
    {
        data->Merge((*newer)->GetData().get(), true);
    }
    return data;
}

// Pushing "shot" and then "lens" gives "shot; lens".
std::string JoinDescriptions(const ContextStack& stack)
{
    std::string description;
    for (auto context = stack.rbegin(); context != stack.rend(); ++context)
    {
        if (context != stack.rbegin())
        {
            description += "; ";
        }
        description += (*context)->GetDescription();
    }
    return description;
}

} // namespace

void PushReportingContext(std::shared_ptr<IReportingContext> context)
{
    if (context)
    {
        GetThreadContextStack().push_front(std::move(context));
    }
}

void PopReportingContext()
{
    ContextStack& stack = GetThreadContextStack();
    if (!stack.empty())
    {
        stack.pop_front();
    }
}

void SetRootReportingContext(std::shared_ptr<IReportingContext> context)
{
    ContextStack& stack = GetThreadContextStack();
    // A root is only accepted on an empty stack, so it is always the bottom entry.
    if (context && stack.empty())
    {
        stack.push_back(std::move(context));
    }
}

std::shared_ptr<IReportingContext> GetCurrentReportingContext()
{
    const ContextStack& stack = GetThreadContextStack();
    if (stack.empty())
    {
        return std::make_shared<ReportingContext>("inside an unknown context");
    }
    // The snapshot is a new ReportingContext, not an entry of the stack.
    return std::make_shared<ReportingContext>(JoinDescriptions(stack), MergeData(stack));
}

} // namespace zu::error
