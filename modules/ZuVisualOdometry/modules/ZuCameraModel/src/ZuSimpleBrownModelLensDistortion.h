#pragma once

#include "ZuCameraModel/ZuCalibCameraModel.h"

#include <memory>

// Brown-Conrady radial and tangential model (type 6). Parameters 4 to 9: K1,
// K2, K3, P1, P2, nodal point. Undistorts with the same law and the fitted
// reciprocal coefficients.
class ZuSimpleBrownModelLensDistortion : public ZuCalibCameraModel<10>
{
public:
    ZuSimpleBrownModelLensDistortion(int identifierA, int identifierB, const Vector2i& resolution);
    ~ZuSimpleBrownModelLensDistortion() override;

    std::shared_ptr<ZuCameraModel> Clone() const override;
    bool IsClosedForm() const override { return false; }
    Vector2d DistortNormalized(const Vector2d& undistorted) const override;
    Vector2d UndistortNormalized(const Vector2d& distorted) const override;
    void ComputeDistortionMapRows(const ZuMapRows& rows) const override;
    void ComputeUndistortionMapRows(const ZuMapRows& rows) const override;

    // The law with the coefficients of a parameter set.
    static Vector2d Apply(const Parameters& parameters, const Vector2d& point);
};
