#pragma once

#include "ZuDistortPixelCamModel.h"

#include <array>
#include <memory>

// Pixel-table anamorphic model of degree 2 (distortion type 10). Coefficients:
// distortion, anamorphic squeeze, curvature X and Y, quartic distortion, H and
// V distortion centre, nodal point. The squeeze divides the horizontal terms.
class ZuDistortPixelAnamorphicDegree2 : public ZuDistortPixelCamModel
{
public:
    static constexpr int kCoefficientCount = 8;

    ZuDistortPixelAnamorphicDegree2(int identifierA, int identifierB, const Vector2i& resolution);

    std::shared_ptr<ZuCameraModel> Clone() const override;
    int GetCoefficientCount() const override { return kCoefficientCount; }
    bool IsClosedForm() const override { return false; }
    // Distortion and squeeze are left alone; only entries from 2 on are limited.
    void ClampCoefficients(Eigen::VectorXd& coefficients) const override;
    void PrepareDistortCoefficients() override;
    void PrepareUndistortCoefficients() override;
    Vector2d ApplyUndistortPolynomial(const Vector2d& sensorNormalized) const override;
    Vector2d ApplyDistortPolynomial(const Vector2d& sensorNormalized) const override;
    void ComputeDistortionMapRows(const ZuMapRows& rows) const override;
    void ComputeUndistortionMapRows(const ZuMapRows& rows) const override;

private:
    // The coefficients, then the factors of the two laws' terms.
    struct Block
    {
        std::array<double, kCoefficientCount> k{0.0, 1.0};
        std::array<double, 10> derived{};
    };

    static Block Prepare(const Eigen::VectorXd& coefficients);
    static Vector2d Apply(const Block& block, const Vector2d& point);

    Block undistortBlock_;
    Block distortBlock_;
};
