#pragma once

#include "io/SampleHandle.h"
#include "query/IQueryPredicate.h"

#include <cstdint>
#include <optional>

namespace zu::dlvo::query
{

// Accepts samples by the arrival time of their user header (milliseconds since 1970 UTC): without bounds
// all of them; with a start only those that arrived at it; with both those from start to end, ends
// included (a start after the end accepts none).
class HeaderArrivalTimePredicate : public ITypedPredicate<io::SampleHandle>
{
public:
    HeaderArrivalTimePredicate() = default;
    explicit HeaderArrivalTimePredicate(int64_t start) : start_(start) {}
    HeaderArrivalTimePredicate(int64_t start, int64_t end) : start_(start), end_(end) {}

    std::string_view GetName() const override { return "HeaderArrivalTimePredicate"; }
    std::string_view GetDescription() const override { return "Filters user header based on arrival time"; }
    bool Evaluate(const io::SampleHandle& sample) const override;

private:
    std::optional<int64_t> start_;
    std::optional<int64_t> end_;
};

} // namespace zu::dlvo::query
