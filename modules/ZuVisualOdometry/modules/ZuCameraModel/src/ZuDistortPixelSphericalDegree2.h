#pragma once

#include "ZuDistortPixelCamModel.h"

#include <array>
#include <memory>

// Radial law g = 1 + K1 r^2 + K2 r^4 on (K1, K2); the same as the model's laws.
ZuCameraModel::Vector2d ApplySphericalDegree2(const ZuCameraModel::Vector2d& coefficients,
                                              const ZuCameraModel::Vector2d& point);

// Pixel-table spherical model of degree 2 (distortion type 12): K1, K2 and the
// nodal point.
class ZuDistortPixelSphericalDegree2 : public ZuDistortPixelCamModel
{
public:
    static constexpr int kCoefficientCount = 3;

    ZuDistortPixelSphericalDegree2(int identifierA, int identifierB, const Vector2i& resolution);

    std::shared_ptr<ZuCameraModel> Clone() const override;
    int GetCoefficientCount() const override { return kCoefficientCount; }
    bool IsClosedForm() const override { return false; }
    // K1 and K2 are left alone; only entries from 2 on are limited.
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
    static Vector2d Apply(const Block& block, const Vector2d& point);

    Block undistortBlock_{};
    Block distortBlock_{};
};
