#pragma once

#include "geometry/Camera.h"
#include "io/ReplacedPayloadSource.h"
#include "io/SampleHandle.h"
#include "take/Context.h"

#include <Eigen/Core>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace zu::dlvo::exporter
{

// The camera with its lens model rebuilt for the target of the mode: 2 the camera's first retarget
// area, 3 its second, any other mode the given sensor size and film offset (millimetres). Nothing, after
// an ERROR line, when no model can be built from the camera.
std::optional<utility::geometry::Camera> RetargetCamera(const utility::geometry::Camera& camera, uint8_t mode,
                                                        const Eigen::Vector2d& sensorSizeMm,
                                                        const Eigen::Vector2d& filmOffsetMm);

// As RetargetCamera for the modes 0, 2 and 3; nothing, without trying, for every other mode.
std::optional<utility::geometry::Camera> RetargetCameraForMode(const utility::geometry::Camera& camera,
                                                               uint8_t mode,
                                                               const Eigen::Vector2d& sensorSizeMm,
                                                               const Eigen::Vector2d& filmOffsetMm);

// The retargeted camera, or the given one when it is not retargeted, with its frustum centred.
utility::geometry::Camera RetargetAndMakeSymmetric(const utility::geometry::Camera& camera, uint8_t mode,
                                                   const Eigen::Vector2d& sensorSizeMm,
                                                   const Eigen::Vector2d& filmOffsetMm);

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
