/*
 * Implements the degree-6 anamorphic law. Prepare copies the twenty coefficients, expands the nine
 * x and nine y polar terms into Cartesian factors and builds the rotation by theta. Apply rotates
 * each point into that frame, scales u and v by their own cubic polynomials in u^2 and v^2, and
 * rotates back. Distort and undistort use separate cached blocks, so the Prepare methods must run
 * after each coefficient change.
 */
#include "ZuDistortPixelAnamorphicDegree6.h"

#include "ZuLensModelCatalogue.h"

#include <cmath>

namespace
{

constexpr std::size_t kThetaIndex = 18;
constexpr double kPi = 3.141592653589793;

// 1 + f0 a + f1 b + f2 a^2 + f3 ab + f4 b^2 + f5 a^3 + f6 a^2 b + f7 a b^2 + f8 b^3.
double CartesianDegree6Factor(const std::array<double, 9>& f, double a, double b)
{
    return 1.0 + a * f[0] + b * f[1] + a * a * f[2] + a * b * f[3] + b * b * f[4] + a * a * a * f[5] +
           a * a * b * f[6] + a * b * b * f[7] + b * b * b * f[8];
}

} // namespace

ZuDistortPixelAnamorphicDegree6::ZuDistortPixelAnamorphicDegree6(int identifierA, int identifierB,
                                                                 const Vector2i& resolution)
    : ZuDistortPixelCamModel(identifierA, identifierB, resolution)
{
    distortionType_ = ZuDistortionType::CineLensAnamorphicDegree6;
    parameterTable_ = ZuLensModelCatalogue::ParameterTable(distortionType_);
    SetDefaultCoefficients(Eigen::VectorXd::Zero(kCoefficientCount));
}

std::shared_ptr<ZuCameraModel> ZuDistortPixelAnamorphicDegree6::Clone() const
{
    return std::make_shared<ZuDistortPixelAnamorphicDegree6>(*this);
}

// The polar terms c02, c22 cos 2phi, c04, c24 cos 2phi, c44 cos 4phi, c06,
// c26 cos 2phi, c46 cos 4phi, c66 cos 6phi (with their powers of rho) written
// in u^2 and v^2; the nine coefficients start at `first`.
std::array<double, 9>
ZuDistortPixelAnamorphicDegree6::CartesianFactors(const std::array<double, kCoefficientCount>& k,
                                                  std::size_t first)
{
    const auto c = [&k, first](std::size_t i) { return k[first + i]; };
    // With a = u^2, b = v^2 and rho^2 = a + b, each rho^n cos(m phi) is expanded; for example
    // rho^6 cos 6phi = a^3 - 15a^2b + 15ab^2 - b^3, which gives the -15 and +15 on c(8). Entries
    // 0-1 multiply a and b, 2-4 the quadratic terms and 5-8 the cubic ones, in the order
    // CartesianDegree6Factor reads them.
    return {c(0) + c(1),
            c(0) - c(1),
            c(2) + c(3) + c(4),
            2.0 * c(2) - 6.0 * c(4),
            c(2) - c(3) + c(4),
            c(5) + c(6) + c(7) + c(8),
            3.0 * c(5) + c(6) - 5.0 * c(7) - 15.0 * c(8),
            3.0 * c(5) - c(6) - 5.0 * c(7) + 15.0 * c(8),
            c(5) - c(6) + c(7) - c(8)};
}

ZuDistortPixelAnamorphicDegree6::Block
ZuDistortPixelAnamorphicDegree6::Prepare(const Eigen::VectorXd& coefficients)
{
    Block block;
    for (int i = 0; i < kCoefficientCount; ++i)
    {
        block.k[static_cast<std::size_t>(i)] = coefficients[i];
    }
    block.dx = CartesianFactors(block.k, 0);
    block.dy = CartesianFactors(block.k, 9);
    // Theta is stored in degrees. The comma initializer fills the matrix row by row, so
    // rotation(1, 0) holds sin theta, which Apply reads. Theta 0 gives the identity.
    const double theta = block.k[kThetaIndex] / 180.0 * kPi;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    block.rotation << c, -s, s, c;
    return block;
}

void ZuDistortPixelAnamorphicDegree6::PrepareDistortCoefficients()
{
    distortBlock_ = Prepare(DistortCoefficientList());
}

void ZuDistortPixelAnamorphicDegree6::PrepareUndistortCoefficients()
{
    undistortBlock_ = Prepare(UndistortCoefficientList());
}

ZuCameraModel::Vector2d ZuDistortPixelAnamorphicDegree6::Apply(const Block& block, const Vector2d& point)
{
    const double c = block.rotation(0, 0);
    const double s = block.rotation(1, 0);
    // (u, v) is the point rotated by +theta; the return applies the transpose, so the law acts
    // along the rotated axes and the result comes back to the sensor frame. Example: theta 90
    // gives u = -y and v = x.
    const double u = c * point.x() - s * point.y();
    const double v = s * point.x() + c * point.y();
    const double a = u * u;
    const double b = v * v;
    const double p = u * CartesianDegree6Factor(block.dx, a, b);
    const double q = v * CartesianDegree6Factor(block.dy, a, b);
    return Vector2d(c * p + s * q, -s * p + c * q);
}

ZuCameraModel::Vector2d
ZuDistortPixelAnamorphicDegree6::ApplyUndistortPolynomial(const Vector2d& sensorNormalized) const
{
    return Apply(undistortBlock_, sensorNormalized);
}

ZuCameraModel::Vector2d
ZuDistortPixelAnamorphicDegree6::ApplyDistortPolynomial(const Vector2d& sensorNormalized) const
{
    return Apply(distortBlock_, sensorNormalized);
}

[[gnu::flatten]] void ZuDistortPixelAnamorphicDegree6::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    // As in the degree-4 model, the distortion map is filled through the undistort law and the
    // undistortion map through the distort law.
    PixelDistortionRows(rows, [this](const Vector2d& point)
                        { return ZuDistortPixelAnamorphicDegree6::ApplyUndistortPolynomial(point); });
}

[[gnu::flatten]] void ZuDistortPixelAnamorphicDegree6::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    PixelUndistortionRows(rows, [this](const Vector2d& point)
                          { return ZuDistortPixelAnamorphicDegree6::ApplyDistortPolynomial(point); });
}
