#pragma once

#include "ZuCameraModel/ZuCalibCameraModel.h"

#include <array>
#include <memory>

// Anamorphic model of degree 4 (type 7): independent even polynomials for the
// horizontal and vertical coordinate about a shifted distortion centre.
// Parameters 4 to 17: centre shift (2), D1 .. D10, theta, nodal point.
class ZuAnamorphicLensDistortionDegree4 : public ZuCalibCameraModel<18>
{
public:
    // Prepared form of one parameter set: the raw values from parameter 4 on
    // (shift, D1 .. D10, theta), the coefficients of the powers of x^2 and
    // y^2, and the rotation by theta, which this law computes but never applies.
    struct CoefficientBlock
    {
        std::array<double, 13> raw{};
        std::array<double, 5> horizontal{};
        std::array<double, 5> vertical{};
        Matrix2d rotation = Matrix2d::Identity();
    };

    ZuAnamorphicLensDistortionDegree4(int identifierA, int identifierB, const Vector2i& resolution);
    ~ZuAnamorphicLensDistortionDegree4() override;

    std::shared_ptr<ZuCameraModel> Clone() const override;
    void PrepareDistortCoefficients() override;
    void PrepareUndistortCoefficients() override;
    bool IsClosedForm() const override { return false; }
    Vector2d DistortNormalized(const Vector2d& undistorted) const override;
    Vector2d UndistortNormalized(const Vector2d& distorted) const override;
    void ComputeDistortionMapRows(const ZuMapRows& rows) const override;
    void ComputeUndistortionMapRows(const ZuMapRows& rows) const override;

    const CoefficientBlock& GetDistortBlock() const { return distortBlock_; }
    const CoefficientBlock& GetUndistortBlock() const { return undistortBlock_; }

    static CoefficientBlock Prepare(const Parameters& parameters);
    static Vector2d Apply(const CoefficientBlock& block, const Vector2d& point);

private:
    CoefficientBlock distortBlock_;
    CoefficientBlock undistortBlock_;
};
