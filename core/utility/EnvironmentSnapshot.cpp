#include "utility/EnvironmentSnapshot.h"

namespace zu::utility
{

EnvironmentSnapshot::EnvironmentSnapshot()
    : variables_(std::make_unique<EnvironmentMap>(CaptureEnvironment()))
{
}

EnvironmentSnapshot::~EnvironmentSnapshot()
{
    Restore();
}

EnvironmentSnapshot& EnvironmentSnapshot::operator=(EnvironmentSnapshot&& other) noexcept
{
    if (this != &other)
    {
        Restore();
        variables_ = std::move(other.variables_);
    }
    return *this;
}

void EnvironmentSnapshot::Restore() noexcept
{
    if (!variables_)
    {
        return;
    }
    try
    {
        ClearEnvironment();
        WriteEnvironmentVariables(*variables_, true);
    }
    catch (...)
    {
        // Restoring runs in destructors, where nothing may escape; what could be restored is.
    }
    variables_.reset();
}

} // namespace zu::utility
