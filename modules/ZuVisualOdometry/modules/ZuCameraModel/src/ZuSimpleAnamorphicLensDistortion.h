#pragma once

#include "ZuCameraModel/ZuCalibCameraModel.h"

#include <memory>

// Radial law of degree 4 whose vertical term is scaled by the squeeze
// (type 4). Parameters 4 to 7: K1, K2, SqFactor, nodal point. Undistorts with
// the same law and the fitted reciprocal coefficients.
class ZuSimpleAnamorphicLensDistortion : public ZuCalibCameraModel<8>
{
public:
    ZuSimpleAnamorphicLensDistortion(int identifierA, int identifierB, const Vector2i& resolution);
    ~ZuSimpleAnamorphicLensDistortion() override;

    std::shared_ptr<ZuCameraModel> Clone() const override;
    bool IsClosedForm() const override { return false; }
    Vector2d DistortNormalized(const Vector2d& undistorted) const override;
    Vector2d UndistortNormalized(const Vector2d& distorted) const override;
    void ComputeDistortionMapRows(const ZuMapRows& rows) const override;
    void ComputeUndistortionMapRows(const ZuMapRows& rows) const override;

    // The law with the coefficients of a parameter set.
    static Vector2d Apply(const Parameters& parameters, const Vector2d& point);
};
