/*
 * Gives each thread its own reporter stack, built empty on the first call and deleted by Boost
 * when that thread exits.
 */
#include "error/ReporterStack.h"

#include <boost/thread/tss.hpp>

namespace zu::error
{

ReporterStack& GetThreadReporterStack()
{
    static boost::thread_specific_ptr<ReporterStack> stacks;
    ReporterStack* stack = stacks.get();
    if (stack == nullptr)
    {
        stack = new ReporterStack();
        stacks.reset(stack);
    }
    return *stack;
}

} // namespace zu::error
