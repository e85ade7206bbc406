#include "export/outputs/fbx/FbxAMatrix.h"
#include "export/outputs/fbx/FbxUnrollFilter.h"

#include <gtest/gtest.h>

#include <random>

namespace zu::dlvo::exporter::fbx
{
namespace
{

void ExpectLinearNear(const FbxAMatrix& actual, const FbxAMatrix& expected, double tolerance)
{
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            EXPECT_NEAR(actual(i, j), expected(i, j), tolerance) << "element " << i << "," << j;
        }
    }
}

void ExpectVectorNear(const Vector3& actual, const Vector3& expected, double tolerance)
{
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
    }
}

// The rotation that GetR reports, rebuilt as a matrix: the reading of a matrix with its sign rule.
FbxAMatrix RotationOf(const FbxAMatrix& m)
{
    return FbxAMatrix::FromTR({0, 0, 0}, m.GetR());
}

struct EulerCase
{
    const char* name;
    FbxAMatrix::Rows rows;
    Vector3 degrees;
};

TEST(FbxAMatrixEuler, RuleTable)
{
    const EulerCase cases[] = {
        {"identity", {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}, {0, 0, 0}},
        // Gimbal lock: y = +90 (m02 = -1) and y = -90 (m02 = +1); z is 0 and x carries the rest.
        {"gimbal +90", {{{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}}, {0, 90, 0}},
        {"gimbal -90", {{{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0, 1}}}, {0, -90, 0}},
        // Improper: the axes of the generic convention (determinant -1) read as rotation times -1 scale,
        // which is also a gimbal case: rows negated give (0,0,1),(0,-1,0),(1,0,0).
        {"generic axes", {{{0, 0, -1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0, 1}}}, {180, -90, 0}},
        // Improper and general: a mirror of every axis reads as no rotation at all.
        {"point mirror", {{{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}}}, {0, 0, 0}},
    };
    for (const EulerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FbxAMatrix m(c.rows);
        ExpectVectorNear(m.GetR(), c.degrees, 1e-12);
        FbxAMatrix proper = m;
        const double sign = m.LinearDeterminant() < 0 ? -1.0 : 1.0;
        for (int i = 0; i < 3; ++i)
        {
            for (int j = 0; j < 3; ++j)
            {
                proper(i, j) = sign * m(i, j);
            }
        }
        ExpectLinearNear(RotationOf(m), proper, 1e-12);
    }
}

TEST(FbxAMatrixEuler, RandomRotationsRoundTripAsMatrices)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> angle(-180.0, 180.0);
    for (int i = 0; i < 200; ++i)
    {
        const FbxAMatrix m = FbxAMatrix::FromTR({1, 2, 3}, {angle(random), angle(random) / 2, angle(random)});
        ExpectLinearNear(RotationOf(m), m, 1e-12);
        ExpectVectorNear(m.GetT(), {1, 2, 3}, 0);
    }
}

TEST(FbxAMatrixInverse, ProductWithInverseIsIdentity)
{
    const FbxAMatrix m =
        FbxAMatrix::FromTR({-300, 200, -100}, {10, 20, 30}) *
        FbxAMatrix(FbxAMatrix::Rows{{{0, 0, -1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0, 1}}});
    const FbxAMatrix product = m * m.Inverse();
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            EXPECT_NEAR(product(i, j), i == j ? 1.0 : 0.0, 1e-12);
        }
    }
}

TEST(FbxUnrollFilter, SweepThroughThreeSixtyStaysContinuous)
{
    // A turn from 350 to 370 degrees about Z as an atan2-based reading reports it.
    std::vector<Vector3> keys = {{0, 0, 350}, {0, 0, -5}, {0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
    FbxAnimCurveFilterUnroll().Apply(keys);
    const double expected[] = {350, 355, 360, 365, 370};
    for (size_t i = 0; i < keys.size(); ++i)
    {
        ExpectVectorNear(keys[i], {0, 0, expected[i]}, 1e-12);
    }
}

TEST(FbxUnrollFilter, PicksTheFlippedTripleWhenItIsNearer)
{
    // (180, 180, 180) is the same rotation as (0, 0, 0) through (x+180, 180-y, z+180).
    ExpectVectorNear(FbxAnimCurveFilterUnroll::Nearest({180, 180, 180}, {0, 0, 0}), {0, 0, 0}, 1e-12);
    ExpectVectorNear(FbxAnimCurveFilterUnroll::Nearest({-170, 175, 10}, {10, 5, -170}), {10, 5, -170}, 1e-12);
    // Every result is the same rotation as its key.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> angle(-180.0, 180.0);
    Vector3 previous{0, 0, 0};
    for (int i = 0; i < 100; ++i)
    {
        const Vector3 key{angle(random), angle(random) / 2, angle(random)};
        const Vector3 unrolled = FbxAnimCurveFilterUnroll::Nearest(key, previous);
        ExpectLinearNear(FbxAMatrix::FromTR({0, 0, 0}, unrolled), FbxAMatrix::FromTR({0, 0, 0}, key), 1e-9);
        previous = unrolled;
    }
}

} // namespace
} // namespace zu::dlvo::exporter::fbx
