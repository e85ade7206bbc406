#pragma once

#include "query/ITakeHandle.h"

#include <string>

namespace zu::dlvo::query
{

// The take file's path and the take decoded from it. Copies carry their own cache.
class TakeHandle : public ITakeHandle
{
public:
    TakeHandle() = default;
    explicit TakeHandle(std::string path) : path_(std::move(path)) {}

    std::optional<take::Take> Load() const override;
    std::optional<take::Take>& GetTake() override;
    const std::optional<take::Take>& GetTake() const override;
    std::filesystem::path GetPath() const override { return path_; }

private:
    std::string path_;
    // Filled by the first GetTake, whichever form; nodes are used by one thread at a time.
    mutable std::optional<take::Take> cache_;
    mutable bool loaded_ = false;
};

} // namespace zu::dlvo::query
