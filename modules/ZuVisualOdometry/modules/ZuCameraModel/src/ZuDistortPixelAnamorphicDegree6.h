#pragma once

#include "ZuDistortPixelCamModel.h"

#include <array>
#include <memory>

// Pixel-table anamorphic model of degree 6 (distortion type 9): separate x and
// y factors with cos 2phi, 4phi and 6phi terms in a frame rotated by theta
// (degrees). Coefficients: cx02, cx22, cx04, cx24, cx44, cx06, cx26, cx46,
// cx66, the same nine for y, theta, nodal point. No distortion-centre shift.
class ZuDistortPixelAnamorphicDegree6 : public ZuDistortPixelCamModel
{
public:
    static constexpr int kCoefficientCount = 20;

    ZuDistortPixelAnamorphicDegree6(int identifierA, int identifierB, const Vector2i& resolution);

    std::shared_ptr<ZuCameraModel> Clone() const override;
    int GetCoefficientCount() const override { return kCoefficientCount; }
    bool IsClosedForm() const override { return false; }
    void PrepareDistortCoefficients() override;
    void PrepareUndistortCoefficients() override;
    Vector2d ApplyUndistortPolynomial(const Vector2d& sensorNormalized) const override;
    Vector2d ApplyDistortPolynomial(const Vector2d& sensorNormalized) const override;
    void ComputeDistortionMapRows(const ZuMapRows& rows) const override;
    void ComputeUndistortionMapRows(const ZuMapRows& rows) const override;

private:
    // The coefficients, the factors of the Cartesian terms of x (D) and y (E),
    // and the rotation by theta.
    struct Block
    {
        std::array<double, kCoefficientCount> k{};
        std::array<double, 9> dx{};
        std::array<double, 9> dy{};
        Matrix2d rotation = Matrix2d::Identity();
    };

    static std::array<double, 9> CartesianFactors(const std::array<double, kCoefficientCount>& k,
                                                  std::size_t first);
    static Block Prepare(const Eigen::VectorXd& coefficients);
    static Vector2d Apply(const Block& block, const Vector2d& point);

    Block undistortBlock_;
    Block distortBlock_;
};
