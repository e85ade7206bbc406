#pragma once

#include "ZuCameraModel/ZuCalibCameraModel.h"

#include <memory>

// The field-of-view lens model (type 0): a one-parameter radial law with an
// exact inverse, so it undistorts with the current set and never needs the
// fitted reciprocal coefficients.
class ZuFovCamera : public ZuCalibCameraModel<6>
{
public:
    ZuFovCamera(int identifierA, int identifierB, const Vector2i& resolution);
    ~ZuFovCamera() override;

    std::shared_ptr<ZuCameraModel> Clone() const override;
    void PrepareDistortCoefficients() override;
    bool IsClosedForm() const override { return true; }
    Vector2d DistortNormalized(const Vector2d& undistorted) const override;
    Vector2d UndistortNormalized(const Vector2d& distorted) const override;
    void ComputeDistortionMapRows(const ZuMapRows& rows) const override;
    void ComputeUndistortionMapRows(const ZuMapRows& rows) const override;
    Matrix2d GetDistortJacobian(const Vector2d& undistorted) const override;

    // Values cached from the field-of-view parameter omega (parameter 4).
    double GetOmega() const { return omega_; }
    double GetTanTerm() const { return tanTerm_; }
    double GetInverseTanTerm() const { return inverseTanTerm_; }
    double GetInverseOmega() const { return inverseOmega_; }

private:
    double RadialFactor(double radius) const;
    double omega_ = 0.0;
    // 2 tan(omega / 2) and the two reciprocals; the largest double when omega is 0.
    double tanTerm_ = 0.0;
    double inverseTanTerm_ = 0.0;
    double inverseOmega_ = 0.0;
};
