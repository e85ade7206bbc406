#pragma once

#include "query/IQueryPredicate.h"
#include "query/ITakeHandle.h"
#include "zu/take/ITake.h"

#include <cstddef>
#include <vector>

namespace zu::dlvo::query
{

// Accepts takes by their 16-byte hash: include accepts those whose hash is listed, exclude those whose
// hash is not. A disabled predicate accepts every take that can be loaded.
class TakeHashPredicate : public ITypedPredicate<ITakeHandle>
{
public:
    TakeHashPredicate(std::vector<take::TakeHash> hashes, bool include)
        : hashes_(std::move(hashes)), include_(include)
    {
    }
    TakeHashPredicate(const take::TakeHash* hashes, std::size_t count, bool include)
        : hashes_(hashes, hashes + (hashes != nullptr ? count : 0)), include_(include)
    {
    }
    explicit TakeHashPredicate(bool enabled) : enabled_(enabled) {}

    std::string_view GetName() const override { return "TakeHashPredicate"; }
    std::string_view GetDescription() const override { return "Filters take based on hash value"; }
    bool Evaluate(const ITakeHandle& handle) const override;

private:
    std::vector<take::TakeHash> hashes_;
    bool include_ = true;
    bool enabled_ = true;
};

} // namespace zu::dlvo::query
