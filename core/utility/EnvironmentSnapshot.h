#pragma once

#include "utility/EnvironmentVariables.h"

#include <memory>

namespace zu::utility
{

/// Captures the process environment when made and puts it back exactly when destroyed.
class EnvironmentSnapshot
{
public:
    EnvironmentSnapshot();
    ~EnvironmentSnapshot();

    EnvironmentSnapshot(EnvironmentSnapshot&& other) noexcept = default;
    EnvironmentSnapshot& operator=(EnvironmentSnapshot&& other) noexcept;
    EnvironmentSnapshot(const EnvironmentSnapshot&) = delete;
    EnvironmentSnapshot& operator=(const EnvironmentSnapshot&) = delete;

    /// The saved variables; null after the snapshot was moved from.
    const EnvironmentMap* GetVariables() const { return variables_.get(); }

private:
    void Restore() noexcept;

    std::unique_ptr<EnvironmentMap> variables_;
};

} // namespace zu::utility
