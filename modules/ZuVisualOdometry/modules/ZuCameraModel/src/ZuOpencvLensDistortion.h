#pragma once

#include "ZuCameraModel/ZuCalibCameraModel.h"

#include <memory>

// OpenCV's calibration model (type 1): rational radial, tangential and thin
// prism terms. Parameters 4 to 16: K1 .. K6, P1, P2, S1 .. S4, nodal point.
// Undistorts with the same law and the fitted reciprocal coefficients.
class ZuOpencvLensDistortion : public ZuCalibCameraModel<17>
{
public:
    ZuOpencvLensDistortion(int identifierA, int identifierB, const Vector2i& resolution);
    ~ZuOpencvLensDistortion() override;

    std::shared_ptr<ZuCameraModel> Clone() const override;
    bool IsClosedForm() const override { return false; }
    Vector2d DistortNormalized(const Vector2d& undistorted) const override;
    Vector2d UndistortNormalized(const Vector2d& distorted) const override;
    void ComputeDistortionMapRows(const ZuMapRows& rows) const override;
    void ComputeUndistortionMapRows(const ZuMapRows& rows) const override;

    // The law with the coefficients of a parameter set; no guard against a
    // vanishing denominator.
    static Vector2d Apply(const Parameters& parameters, const Vector2d& point);
};
