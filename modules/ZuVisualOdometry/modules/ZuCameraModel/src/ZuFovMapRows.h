#pragma once

#include "ZuCameraModel.h"

// Below this radius the field-of-view law leaves a point where it is.
inline constexpr double kZuFovSmallRadius = 1e-4;

// One direction of the field-of-view law over map rows, as the law's own steps:
//   normalized = (relative - inputOffset) / inputScale, per axis
//   radius = |normalized|, value = tan or atan(radius * argumentScale)
//   mapped = ((value * lawScale) / radius) * normalized, or normalized near the centre
//   out = float(mapped * outputScale + outputOffset), per axis
struct ZuFovRowLaw
{
    double inputOffsetX;
    double inputScaleX;
    double inputOffsetY;
    double inputScaleY;
    double argumentScale;
    double lawScale;
    double outputScaleX;
    double outputOffsetX;
    double outputScaleY;
    double outputOffsetY;
};

// The distortion map: the tangent of omega * rho, scaled by 1 / (2 tan(omega / 2)); points within the
// small radius (limit included) stay.
void ZuFovDistortionRows(const ZuMapRows& rows, const ZuFovRowLaw& law);

// The undistortion map: the arc tangent of 2 tan(omega / 2) * r, scaled by 1 / omega; points strictly
// within the small radius stay.
void ZuFovUndistortionRows(const ZuMapRows& rows, const ZuFovRowLaw& law);
