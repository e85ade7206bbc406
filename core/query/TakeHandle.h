#pragma once

#include "take/Take.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zu::dlvo::query
{

// A take file found by a query, whose take is decoded when asked for.
class ITakeHandle
{
public:
    // Reads and decodes the file anew on every call: empty when the file cannot be read, a default take
    // when its text is no JSON object.
    virtual std::optional<take::Take> Load() const = 0;
    // The cached take, loaded on the first call that finds the cache empty.
    virtual std::optional<take::Take>& GetTake() = 0;
    // The same cache read by the predicates, so that a listed take file is decoded once.
    virtual const std::optional<take::Take>& GetTake() const = 0;
    virtual std::filesystem::path GetPath() const = 0;

protected:
    ITakeHandle() = default;
    ITakeHandle(const ITakeHandle&) = default;
    ITakeHandle(ITakeHandle&&) = default;
    ITakeHandle& operator=(const ITakeHandle&) = default;
    ITakeHandle& operator=(ITakeHandle&&) = default;
    ~ITakeHandle() = default;
};

// The take file's path and the take decoded from it. Copies carry their own cache.
class TakeHandle final : public ITakeHandle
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
