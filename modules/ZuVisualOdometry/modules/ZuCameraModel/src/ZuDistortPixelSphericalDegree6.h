#pragma once

#include "ZuDistortPixelCamModel.h"

#include <array>
#include <memory>

// Pixel-table spherical model of degree 6 (distortion type 11): a radial term
// of degree 4 and a decentering term whose strength grows with the radius,
// about a shifted distortion centre. Coefficients: H and V distortion centre,
// C2, U1, V1, C4, U3, V3, nodal point.
class ZuDistortPixelSphericalDegree6 : public ZuDistortPixelCamModel
{
public:
    static constexpr int kCoefficientCount = 9;

    ZuDistortPixelSphericalDegree6(int identifierA, int identifierB, const Vector2i& resolution);

    std::shared_ptr<ZuCameraModel> Clone() const override;
    int GetCoefficientCount() const override { return kCoefficientCount; }
    bool IsClosedForm() const override { return false; }
    // The distortion centre is left alone; only entries from 2 on are limited.
    void ClampCoefficients(Eigen::VectorXd& coefficients) const override;
    void PrepareDistortCoefficients() override;
    void PrepareUndistortCoefficients() override;
    Vector2d ApplyUndistortPolynomial(const Vector2d& sensorNormalized) const override;
    Vector2d ApplyDistortPolynomial(const Vector2d& sensorNormalized) const override;
    void ComputeDistortionMapRows(const ZuMapRows& rows) const override;
    void ComputeUndistortionMapRows(const ZuMapRows& rows) const override;

private:
    using Block = std::array<double, kCoefficientCount>;

    static Block Prepare(const Eigen::VectorXd& coefficients);
    static Vector2d Apply(const Block& k, const Vector2d& point);

    Block undistortBlock_{};
    Block distortBlock_{};
};
