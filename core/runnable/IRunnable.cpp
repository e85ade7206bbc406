/*
 * Defaults for the optional hooks: initialisation succeeds, there is always work, finalising does
 * nothing, and a handled standard exception ends the runnable.
 */
#include "runnable/IRunnable.h"

namespace zu::runnable
{

IRunnable::IRunnable(std::optional<std::string> name) : name_(std::move(name)) {}

IRunnable::~IRunnable() = default;

bool IRunnable::Initialize()
{
    return true;
}

void IRunnable::Finalize() {}

bool IRunnable::HasWork()
{
    return true;
}

bool IRunnable::HandleException(const std::exception&)
{
    return false;
}

} // namespace zu::runnable
