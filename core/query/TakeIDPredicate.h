#pragma once

#include "query/IQueryPredicate.h"
#include "query/ITakeHandle.h"

#include <string_view>
#include <vector>

namespace zu::dlvo::query
{

// Accepts takes whose id equals one of the ids byte for byte; a disabled predicate accepts every take
// that can be loaded. The ids are views into memory the caller keeps alive while the query runs.
class TakeIDPredicate : public ITypedPredicate<ITakeHandle>
{
public:
    explicit TakeIDPredicate(std::string_view id) : ids_{id} {}
    // Keeps a literal id from becoming the enabled flag.
    explicit TakeIDPredicate(const char* id) : TakeIDPredicate(std::string_view(id)) {}
    explicit TakeIDPredicate(std::vector<std::string_view>&& ids) : ids_(std::move(ids)) {}
    explicit TakeIDPredicate(bool enabled) : enabled_(enabled) {}

    std::string_view GetName() const override { return "TakeIDPredicate"; }
    std::string_view GetDescription() const override { return "Filters takes using their ID"; }
    bool Evaluate(const ITakeHandle& handle) const override;

private:
    bool enabled_ = true;
    std::vector<std::string_view> ids_;
};

} // namespace zu::dlvo::query
