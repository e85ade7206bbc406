#pragma once

#include "io/SampleHandle.h"
#include "query/IQueryPredicate.h"
#include "time/Timecode.h"

#include <optional>

namespace zu::dlvo::query
{

// Accepts samples by the timecode of their user header: without bounds all of them; with a start only
// those whose timecode equals it in every field; with both those inside the range, ends included (a
// start after the end runs past midnight).
class HeaderTCPredicate : public ITypedPredicate<io::SampleHandle>
{
public:
    HeaderTCPredicate() = default;
    explicit HeaderTCPredicate(const time::Timecode& start) : start_(start) {}
    HeaderTCPredicate(const time::Timecode& start, const time::Timecode& end) : start_(start), end_(end) {}

    std::string_view GetName() const override { return "HeaderTCPredicate"; }
    std::string_view GetDescription() const override { return "Filters user header based on timecode"; }
    bool Evaluate(const io::SampleHandle& sample) const override;

private:
    std::optional<time::Timecode> start_;
    std::optional<time::Timecode> end_;
};

} // namespace zu::dlvo::query
