#pragma once

#include "ZuCameraModel/ZuCalibCameraModel.h"

#include <array>
#include <memory>

// Anamorphic model of degree 6 (type 3): independent even polynomials for the
// horizontal and vertical coordinate in a frame turned by theta (radians).
// Parameters 4 to 23: D1 .. D18, theta, nodal point. No distortion centre.
class ZuAnamorphicLensDistortionDegree6 : public ZuCalibCameraModel<24>
{
public:
    // Prepared form of one parameter set: the raw values from parameter 4 on
    // (D1 .. D18, theta), the coefficients of the powers of x^2 and y^2 in the
    // turned frame, and the rotation R = [cos, -sin; sin, cos].
    struct CoefficientBlock
    {
        std::array<double, 19> raw{};
        std::array<double, 9> horizontal{};
        std::array<double, 9> vertical{};
        Matrix2d rotation = Matrix2d::Identity();
    };

    ZuAnamorphicLensDistortionDegree6(int identifierA, int identifierB, const Vector2i& resolution);
    ~ZuAnamorphicLensDistortionDegree6() override;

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
