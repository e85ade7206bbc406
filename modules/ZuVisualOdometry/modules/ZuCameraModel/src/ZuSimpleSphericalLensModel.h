#pragma once

#include "ZuCameraModel/ZuCalibCameraModel.h"

#include <memory>

// Radial law of degree 4 (type 5). Parameters 4 to 6: K1, K2, nodal point.
// Undistorts with the same law and the fitted reciprocal coefficients; both
// Jacobians are in closed form.
class ZuSimpleSphericalLensModel : public ZuCalibCameraModel<7>
{
public:
    ZuSimpleSphericalLensModel(int identifierA, int identifierB, const Vector2i& resolution);
    ~ZuSimpleSphericalLensModel() override;

    std::shared_ptr<ZuCameraModel> Clone() const override;
    bool IsClosedForm() const override { return false; }
    Vector2d DistortNormalized(const Vector2d& undistorted) const override;
    Vector2d UndistortNormalized(const Vector2d& distorted) const override;
    void ComputeDistortionMapRows(const ZuMapRows& rows) const override;
    void ComputeUndistortionMapRows(const ZuMapRows& rows) const override;
    Matrix2d GetDistortJacobian(const Vector2d& undistorted) const override;
    Matrix2d GetUndistortJacobian(const Vector2d& distorted) const override;

    // The law and its derivative with the coefficients of a parameter set.
    static Vector2d Apply(const Parameters& parameters, const Vector2d& point);
    static Matrix2d Jacobian(const Parameters& parameters, const Vector2d& point);
};
