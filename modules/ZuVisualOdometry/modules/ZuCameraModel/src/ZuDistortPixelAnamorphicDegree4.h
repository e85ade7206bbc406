#pragma once

#include "ZuDistortPixelCamModel.h"

#include <array>
#include <memory>

// Pixel-table anamorphic model of degree 4 (distortion type 8): separate x and
// y factors with cos 2phi and cos 4phi terms about a shifted distortion
// centre. Coefficients: H and V distortion centre, Cx02, Cx22, Cx04, Cx24,
// Cx44, Cy02, Cy22, Cy04, Cy24, Cy44, nodal point.
class ZuDistortPixelAnamorphicDegree4 : public ZuDistortPixelCamModel
{
public:
    static constexpr int kCoefficientCount = 13;

    ZuDistortPixelAnamorphicDegree4(int identifierA, int identifierB, const Vector2i& resolution);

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
    // The coefficients, then the factors of the Cartesian terms (five for x,
    // five for y).
    struct Block
    {
        std::array<double, kCoefficientCount> k{};
        std::array<double, 10> derived{};
    };

    static Block Prepare(const Eigen::VectorXd& coefficients);
    static Vector2d Apply(const Block& block, const Vector2d& point);

    Block undistortBlock_;
    Block distortBlock_;
};
