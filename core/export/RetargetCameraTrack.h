#pragma once

#include "io/ReplacedPayloadSource.h"
#include "io/SampleHandle.h"
#include "take/Context.h"

#include <functional>
#include <string_view>
#include <vector>

// A camera track retargeted as the driver hands it to the outputs: every sample through the camera retarget
// view, into a memory source.
namespace zu::dlvo::exporter
{

// Adds every camera of the input to the target, retargeted for the context and made symmetric, as a
// compact payload under the input sample's own header (DecodeCamera.h), and fills output with one
// handle per sample of the target.
void RetargetIntoSource(const take::Context& context, const std::vector<io::SampleHandle>& input,
                        std::vector<io::SampleHandle>& output, io::ReplacedPayloadSource& target);

using RetargetBody = std::function<void(const take::Context&, const std::vector<io::SampleHandle>&,
                                        std::vector<io::SampleHandle>&, io::ReplacedPayloadSource&)>;

// With a context and a camera track, replaces the samples by their retargeted copies in the target,
// which must outlive them (and the recorded sources it reads the headers from must outlive it). False
// only when memory ran out (kOutOfMemory reported); the samples are then as they were. The body is a
// seam for tests.
bool RetargetCameraSamples(const take::Context* context, std::string_view track,
                           std::vector<io::SampleHandle>& samples, io::ReplacedPayloadSource& target,
                           const RetargetBody& body = RetargetIntoSource);

} // namespace zu::dlvo::exporter
