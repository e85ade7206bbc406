/*
 * Checks how ZuCentralDifference samples a function to estimate derivatives. A scalar derivative
 * asks the upper offset before the lower one. A derivative of a function that may be undefined
 * stops at the first side without a value. A point Jacobian moves one coordinate at a time. Each
 * test records every argument passed to the sampled function, so the order and number of calls are
 * checked along with the result.
 */
#include "ZuCentralDifference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace
{

using Eigen::Vector2d;

TEST(ZuCentralDifference, UpperSideFirstThenLowerOverTwiceTheStep)
{
    std::vector<double> asked;
    // Traced: f(0.25) = 0.8125 and f(-0.25) = -0.6875, so 1.5 / 0.5 = 3.
    const double slope = ZuCentralDifference::Derivative(
        [&](double offset)
        {
            asked.push_back(offset);
            return 3.0 * offset + offset * offset;
        },
        0.25);
    EXPECT_EQ(asked, (std::vector<double>{0.25, -0.25}));
    EXPECT_EQ(slope, 3.0); // the even term cancels exactly
}

TEST(ZuCentralDifference, MissingSideGivesNothing)
{
    struct Case
    {
        bool upperDefined;
        bool lowerDefined;
        std::size_t expectedCalls;
    };
    // An undefined upper side gives one call, so the lower side is never asked; an undefined lower
    // side still costs two calls.
    for (const Case& c : {Case{true, true, 2}, Case{true, false, 2}, Case{false, true, 1}})
    {
        std::size_t calls = 0;
        const std::optional<Vector2d> slope = ZuCentralDifference::DerivativeWhereDefined(
            [&](double offset) -> std::optional<Vector2d>
            {
                ++calls;
                if ((offset > 0.0 && !c.upperDefined) || (offset < 0.0 && !c.lowerDefined))
                {
                    return std::nullopt;
                }
                return Vector2d(2.0 * offset, -offset);
            },
            ZuCentralDifference::kParameterStep);
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_EQ(slope.has_value(), c.upperDefined && c.lowerDefined);
        if (slope)
        {
            EXPECT_EQ(*slope, Vector2d(2.0, -1.0));
        }
    }
}

// The coordinate not being moved is passed through exactly, a negative zero included.
TEST(ZuCentralDifference, PointJacobianMovesOneCoordinateAtATime)
{
    std::vector<Vector2d> asked;
    const Eigen::Matrix2d jacobian = ZuCentralDifference::PointJacobian(
        [&](const Vector2d& p)
        {
            asked.push_back(p);
            return Vector2d(p.x() * p.y(), p.x() + 2.0 * p.y());
        },
        Vector2d(0.5, -0.0));
    const double h = ZuCentralDifference::kNormalizedPointStep;
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0], Vector2d(0.5 + h, 0.0));
    EXPECT_EQ(asked[1], Vector2d(0.5 - h, -0.0));
    EXPECT_TRUE(std::signbit(asked[1].y()));
    EXPECT_EQ(asked[2], Vector2d(0.5, h));
    EXPECT_EQ(asked[3], Vector2d(0.5, -h));
    // For (x*y, x + 2y) at (0.5, -0), rows are outputs and columns inputs: d(xy)/dx = y = 0,
    // d(xy)/dy = x = 0.5, then 1 and 2.
    EXPECT_NEAR(jacobian(0, 0), 0.0, 1e-15);
    EXPECT_NEAR(jacobian(0, 1), 0.5, 1e-12);
    EXPECT_NEAR(jacobian(1, 0), 1.0, 1e-12);
    EXPECT_NEAR(jacobian(1, 1), 2.0, 1e-12);
}

} // namespace
