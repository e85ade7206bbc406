/*
 * Implements the reporting context value and each thread's stack of contexts. Every constructor
 * except the move one leaves the context holding a non-null compound, using an empty one in place
 * of null, and copies deep-copy the compound. Push and pop work on the front of a per-thread list,
 * so the front is the newest entry, while SetRootReportingContext only seeds an empty list.
 * GetCurrentReportingContext reads that list from back to front and builds a new context from it
 * instead of handing out one on the stack.
 */
#include "error/ReportingContext.h"

#include "zu/containers/Allocators.h"
#include "zu/utility/Clone.h"

#include <boost/thread/tss.hpp>

#include <list>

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
        // reset hands the list to the thread-specific slot, so later calls on this thread find the
        // same list.
        stacks.reset(stack);
    }
    return *stack;
}

// The stack must not be empty, since the oldest entry is dereferenced. It starts from a copy of
// the oldest data, so no stacked context is changed, then merges each newer one over it with true
// so that newer values win. Example: a root {take: 1} under a pushed {take: 2, track: A} gives
// {take: 2, track: A}.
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

// Goes from oldest to newest, so the root comes first: a back entry "take 3" and a front entry
// "track A" give "take 3; track A".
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

ReportingContext::CompoundPtr MakeEmptyCompound()
{
    return ReportingContext::CompoundPtr(ZuCompoundObjectAllocator());
}

ReportingContext::CompoundPtr CopyCompound(const containers::ICompoundObject* data)
{
    ReportingContext::CompoundPtr copy(utility::CloneAs<containers::ICompoundObject>(data));
    // Falling back to an empty compound keeps a context's data non-null.
    return copy ? std::move(copy) : MakeEmptyCompound();
}

ReportingContext::ReportingContext(std::string description)
    : data_(MakeEmptyCompound()), description_(std::move(description))
{
}

ReportingContext::ReportingContext(std::string description, std::nullptr_t)
    : ReportingContext(std::move(description))
{
}

ReportingContext::ReportingContext(std::string description, CompoundPtr data)
    : data_(data ? std::move(data) : MakeEmptyCompound()), description_(std::move(description))
{
}

ReportingContext::ReportingContext(std::string description, const containers::ICompoundObject* data)
    : data_(CopyCompound(data)), description_(std::move(description))
{
}

ReportingContext::ReportingContext(const ReportingContext& other)
    : data_(CopyCompound(other.data_.get())), description_(other.description_)
{
}

ReportingContext::ReportingContext(ReportingContext&& other) noexcept
    : data_(std::move(other.data_)), description_(std::move(other.description_))
{
}

// Builds the copy first and swaps it in, so a clone that throws leaves this object as it was; the
// old values go with the temporary.
ReportingContext& ReportingContext::operator=(const ReportingContext& other)
{
    ReportingContext copy(other);
    std::swap(data_, copy.data_);
    std::swap(description_, copy.description_);
    return *this;
}

const ReportingContext::CompoundPtr& ReportingContext::GetData() const
{
    return data_;
}

std::string_view ReportingContext::GetDescription() const
{
    return description_;
}

// A null compound only follows a move, and it equals only another null one.
bool operator==(const ReportingContext& left, const ReportingContext& right)
{
    if (left.description_ != right.description_)
    {
        return false;
    }
    if (!left.data_ || !right.data_)
    {
        return !left.data_ && !right.data_;
    }
    return left.data_->Equals(right.data_.get());
}

void PushReportingContext(std::shared_ptr<IReportingContext> context)
{
    if (context)
    {
        // push_front makes this the newest entry, which the merge and the join read last.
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
    // Only an empty stack accepts it, so a root never lands under contexts already pushed.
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
        // Even an empty stack gives a new context, so the caller always gets a non-null pointer.
        return std::make_shared<ReportingContext>("inside an unknown context");
    }
    return std::make_shared<ReportingContext>(JoinDescriptions(stack), MergeData(stack));
}

} // namespace zu::error
