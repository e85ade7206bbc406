#pragma once

#include <Eigen/Core>

#include <optional>

namespace zu::utility::geometry
{

// The optics of a camera sample: the frustum at unit distance, the sensor and its retarget areas in
// millimetres, and the projection centre in normalised image coordinates (0.5 is the centre).
struct Optical
{
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    double sensorSizeInMM[2] = {0.0, 0.0};
    double retargetSensorSizeA[2] = {0.0, 0.0};
    double retargetFilmOffsetA[2] = {0.0, 0.0};
    double retargetSensorSizeB[2] = {0.0, 0.0};
    double retargetFilmOffsetB[2] = {0.0, 0.0};
    double projectionCenterInNDC[2] = {0.0, 0.0};

    // Frustum width over height; empty for a frustum without height.
    std::optional<double> GetAspectRatio() const;
    // Degrees, from the frustum width and height at unit distance.
    double GetHorizontalFieldOfView() const;
    double GetVerticalFieldOfView() const;
    // (sensor width, sensor width / aspect ratio); empty for a frustum without height.
    std::optional<Eigen::Vector2d> GetSensorSize() const;
    // The projection centre's offset from the sensor centre in millimetres; empty for a frustum
    // without height or a centre outside [0, 1].
    std::optional<Eigen::Vector2d> GetFilmOffset() const;
    // The centre offset in [-1, 1]; mode 0 scales y by the height, mode 1 by the width, other modes
    // give (0, 0). Empty as GetFilmOffset.
    std::optional<Eigen::Vector2d> GetNormalizedCenterOffset(int mode) const;

    // Frustum edges within 1e-7, the six pairs exactly.
    friend bool operator==(const Optical& left, const Optical& right);
};

} // namespace zu::utility::geometry
