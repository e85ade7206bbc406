/*
 * Passes every sample without reading its header, so it costs nothing per sample;
 * AnySamplePredicate shares one instance of it.
 */
#pragma once

#include "io/SampleHandle.h"
#include "query/IQueryPredicate.h"

namespace zu::dlvo::query
{

// Accepts every sample.
class HeaderAnyPredicate : public ITypedPredicate<io::SampleHandle>
{
public:
    std::string_view GetName() const override { return "HeaderAnyPredicate"; }
    std::string_view GetDescription() const override { return "Select all data"; }
    bool Evaluate(const io::SampleHandle&) const override { return true; }
};

} // namespace zu::dlvo::query
