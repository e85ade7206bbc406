/*
 * Gives each thread its own stack, created on first call and deleted by boost::thread_specific_ptr
 * at thread exit.
 */
#include "log/HandlerStack.h"

#include <boost/thread/tss.hpp>

namespace zu::log
{

HandlerStack& GetThreadHandlerStack()
{
    static boost::thread_specific_ptr<HandlerStack> stacks;
    HandlerStack* stack = stacks.get();
    if (stack == nullptr)
    {
        stack = new HandlerStack();
        stacks.reset(stack);
    }
    return *stack;
}

} // namespace zu::log
