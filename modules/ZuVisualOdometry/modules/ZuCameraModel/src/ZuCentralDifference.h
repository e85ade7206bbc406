#pragma once

#include <Eigen/Core>

#include <optional>
#include <type_traits>

// Numerical derivatives of the lens laws. Every Jacobian that a model or a
// calibrator does not have in closed form is a central difference taken here:
// the value one step above, then one step below, their difference over twice
// the step. The fitted reciprocal coefficients depend on each of these
// rounding steps, so the order is fixed here once.
namespace ZuCentralDifference
{

// Step of a normalized image point (a unit is one focal length): about a
// fifth of a pixel at HD, small enough that the laws are smooth across it.
inline constexpr double kNormalizedPointStep = 0.0001;

// Step of a lens parameter or a polynomial coefficient: focal and centre are
// fractions of the image, coefficients stay within a few tenths, so one step
// is small against each while the two values still differ in many digits.
inline constexpr double kParameterStep = 0.0001;

// d value / d t at t = 0 as (value(+step) - value(-step)) / (2 step).
// valueAt(offset) is called with +step first; it may change the model as long
// as the caller puts it back afterwards.
template <class ValueAt>
auto Derivative(const ValueAt& valueAt, double step)
{
    using Value = std::decay_t<decltype(valueAt(step))>;
    const Value plus = valueAt(step);
    const Value minus = valueAt(-step);
    return Value((plus - minus) / (2.0 * step));
}

// As Derivative for a value that may be missing (a point that leaves the
// image): nothing when either side is missing. The lower side is not
// evaluated when the upper one is already missing.
template <class ValueAt>
auto DerivativeWhereDefined(const ValueAt& valueAt, double step)
{
    using Value = typename std::decay_t<decltype(valueAt(step))>::value_type;
    const std::optional<Value> plus = valueAt(step);
    if (!plus)
    {
        return std::optional<Value>();
    }
    const std::optional<Value> minus = valueAt(-step);
    if (!minus)
    {
        return std::optional<Value>();
    }
    return std::optional<Value>(Value((*plus - *minus) / (2.0 * step)));
}

// The 2 x 2 Jacobian of a law of the plane at a normalized point, one column
// per coordinate. The point moves by adding offset times the unit vector, so
// the other coordinate goes through the same addition of a zero in both
// directions.
template <class Law>
Eigen::Matrix2d PointJacobian(const Law& law, const Eigen::Vector2d& point)
{
    Eigen::Matrix2d jacobian;
    for (int axis = 0; axis < 2; ++axis)
    {
        jacobian.col(axis) = Derivative(
            [&](double offset) { return Eigen::Vector2d(law(point + offset * Eigen::Vector2d::Unit(axis))); },
            kNormalizedPointStep);
    }
    return jacobian;
}

} // namespace ZuCentralDifference
