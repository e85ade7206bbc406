#pragma once

#include "ZuCameraModel/ZuCalibCameraModel.h"

#include <memory>

// Radial law of degree 4 with decentering terms of degree 2 and 4 (type 2).
// Parameters 4 to 10: C2, U1, V1, C4, U3, V3, nodal point. Undistorts with the
// same law and the fitted reciprocal coefficients.
class ZuSphericalLensModel : public ZuCalibCameraModel<11>
{
public:
    ZuSphericalLensModel(int identifierA, int identifierB, const Vector2i& resolution);
    ~ZuSphericalLensModel() override;

    std::shared_ptr<ZuCameraModel> Clone() const override;
    bool IsClosedForm() const override { return false; }
    Vector2d DistortNormalized(const Vector2d& undistorted) const override;
    Vector2d UndistortNormalized(const Vector2d& distorted) const override;
    void ComputeDistortionMapRows(const ZuMapRows& rows) const override;
    void ComputeUndistortionMapRows(const ZuMapRows& rows) const override;
    // Closed form of the law's derivative with the current coefficients.
    Matrix2d GetDistortJacobian(const Vector2d& undistorted) const override;

    // The law with the coefficients of a parameter set.
    static Vector2d Apply(const Parameters& parameters, const Vector2d& point);
};
