#pragma once

#include "geometry/Camera.h"

#include <Eigen/Core>
#include <cstdint>
#include <optional>

// One camera retargeted: what the camera retarget view does to each sample it decodes.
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

} // namespace zu::dlvo::exporter
