#pragma once

#include "io/MemorySampleSource.h"
#include "io/SampleHandle.h"
#include "take/Context.h"

#include <functional>
#include <string_view>
#include <vector>

namespace zu::dlvo::exporter
{

// Re-encodes every camera of the input into the target source, retargeted for the context and made
// symmetric, and fills output with one handle per sample of the target.
void RetargetIntoMemorySource(const take::Context& context, const std::vector<io::SampleHandle>& input,
                              std::vector<io::SampleHandle>& output, io::MemorySampleSource& target);

using RetargetBody = std::function<void(const take::Context&, const std::vector<io::SampleHandle>&,
                                        std::vector<io::SampleHandle>&, io::MemorySampleSource&)>;

// With a context and a camera track, replaces the samples by their re-encoded copies in the target,
// which must outlive them. False only when memory ran out ({3, "Generic"} reported); the samples are
// then as they were. The body is a seam for tests.
bool RetargetCameraSamples(const take::Context* context, std::string_view track,
                           std::vector<io::SampleHandle>& samples, io::MemorySampleSource& target,
                           const RetargetBody& body = RetargetIntoMemorySource);

} // namespace zu::dlvo::exporter
