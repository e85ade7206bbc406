/*
 * Tests a 2D interpolator that is trained from (key, value) samples and answers queries linearly
 * inside triangles of the sample keys, framed by bounding vertices. They also cover a key
 * triangulation shared across several parameters and a radial basis function base whose kernel
 * subclasses supply. Helpers build trained interpolators, seeded random samples in the unit
 * square, and a barycentric reference evaluator that is checked against the triangles the
 * interpolator reports. Log capture pins the exact error text for untrained and out-of-range
 * queries. A parameterized suite checks that shared training answers bit for bit like each
 * parameter trained alone.
 */
#include "ZuRadialBasisFunction.h"
#include "ZuLoggerCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

using Key = Eigen::Vector2d;

// Path expected inside logged error text; it must match where the implementation file lives, or
// the log-text expectations fail.
const char* const kSource = "modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuRadialBasisFunction.cpp";

// Adds samples in the given order before training. Order matters: duplicate keys keep the later
// value, and the frame corners take the first and last added values.
Zu2DFunctionInterpolation Trained(const std::vector<Zu2DSample>& samples)
{
    Zu2DFunctionInterpolation interpolation;
    for (const Zu2DSample& sample : samples)
    {
        interpolation.AddSample(sample);
    }
    interpolation.Train();
    return interpolation;
}

// The same seed yields the same samples, which ReproducesItsSamples relies on to regenerate its
// training set. Each sample draws x, y, then value, so keys lie in [0,1) squared and values in
// [-5,5).
std::vector<Zu2DSample> RandomSamples(unsigned seed, int count)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> value(-5.0, 5.0);
    std::vector<Zu2DSample> samples;
    for (int i = 0; i < count; ++i)
    {
        const double x = unit(engine);
        const double y = unit(engine);
        samples.push_back({{x, y}, value(engine)});
    }
    return samples;
}

// Barycentric value of the key in the triangle of three (x, value, y)
// corners; false when the key lies outside it.
bool BarycentricValue(const Eigen::Vector3d& a, const Eigen::Vector3d& b, const Eigen::Vector3d& c,
                      const Key& key, double& value)
{
    // Corners are stored as (x, value, y), so the key's y is compared against z() while the value
    // sits in y().
    const double det = (b.z() - c.z()) * (a.x() - c.x()) + (c.x() - b.x()) * (a.z() - c.z());
    // Standard barycentric weights; for a key equal to corner a, la is 1 and lb is 0, so lc is 0
    // and the result is a.y().
    const double la = ((b.z() - c.z()) * (key.x() - c.x()) + (c.x() - b.x()) * (key.y() - c.z())) / det;
    const double lb = ((c.z() - a.z()) * (key.x() - c.x()) + (a.x() - c.x()) * (key.y() - c.z())) / det;
    const double lc = 1 - la - lb;
    // The slack lets keys on a shared edge count as inside instead of being dropped by rounding.
    const double slack = -1e-12;
    if (la < slack || lb < slack || lc < slack)
    {
        return false;
    }
    value = la * a.y() + lb * b.y() + lc * c.y();
    return true;
}

// AddSample without Train leaves the object untrained; Interpolate then returns 0 and logs an
// error at capture level 2.
TEST(Zu2DFunctionInterpolation, UntrainedAnswersZeroAndLogsTheError)
{
    Zu2DFunctionInterpolation interpolation;
    interpolation.AddSample({0.5, 0.5}, 3.0);
    ZuLoggerCapture capture(2);
    EXPECT_EQ(interpolation.Interpolate({0.5, 0.5}), 0.0);
    EXPECT_EQ(capture.Text(),
              std::string("[ERROR]ZuLog_Error 44has not been trained. - File ") + kSource + " : 59\n");
}

TEST(Zu2DFunctionInterpolation, SilentAtTheDefaultLevel)
{
    // At level 0 the same untrained query produces no text at all.
    ZuLoggerCapture capture(0);
    Zu2DFunctionInterpolation interpolation;
    EXPECT_EQ(interpolation.Interpolate({0.5, 0.5}), 0.0);
    EXPECT_EQ(capture.Text(), "");
}

TEST(Zu2DFunctionInterpolation, OneSampleGivesItsValueEverywhereInTheFrame)
{
    // With one sample the value is constant across the frame, even at keys near its corners at
    // plus or minus 4.
    Zu2DFunctionInterpolation interpolation = Trained({{{0.3, 0.7}, 2.5}});
    for (const Key& key :
         {Key(0.3, 0.7), Key(0, 0), Key(1, 1), Key(0.5, 0.2), Key(-3.9, 3.9), Key(4, -4), Key(-1, 2)})
    {
        EXPECT_NEAR(interpolation.Interpolate(key), 2.5, 1e-12) << key.transpose();
    }
    // Exact equality at the sample's own key, not only within tolerance.
    EXPECT_EQ(interpolation.Interpolate({0.3, 0.7}), 2.5);
}

TEST(Zu2DFunctionInterpolation, FrameCornersTakeTheFirstAndLastValues)
{
    Zu2DFunctionInterpolation interpolation =
        Trained({{{0.2, 0.2}, 1.0}, {{0.6, 0.9}, 7.0}, {{0.8, 0.1}, 4.0}});
    // The left corners take the first sample's value and the right corners the last sample's,
    // regardless of where the samples lie.
    EXPECT_EQ(interpolation.Interpolate({-4, -4}), 1.0);
    EXPECT_EQ(interpolation.Interpolate({-4, 4}), 1.0);
    EXPECT_EQ(interpolation.Interpolate({4, 4}), 4.0);
    EXPECT_EQ(interpolation.Interpolate({4, -4}), 4.0);
    // Along the frame's sides the value runs linearly between the corners.
    EXPECT_NEAR(interpolation.Interpolate({-4, 0.5}), 1.0, 1e-12);
    EXPECT_NEAR(interpolation.Interpolate({4, 1.5}), 4.0, 1e-12);
}

TEST(Zu2DFunctionInterpolation, TwoSamplesAreExactAtTheirKeys)
{
    // Two samples form no triangle, yet answers stay exact at their keys, and the midpoint lies
    // strictly between the two values.
    Zu2DFunctionInterpolation interpolation = Trained({{{0.25, 0.5}, -1.0}, {{0.75, 0.5}, 3.0}});
    EXPECT_EQ(interpolation.Interpolate({0.25, 0.5}), -1.0);
    EXPECT_EQ(interpolation.Interpolate({0.75, 0.5}), 3.0);
    const double between = interpolation.Interpolate({0.5, 0.5});
    EXPECT_GT(between, -1.0);
    EXPECT_LT(between, 3.0);
}

TEST(Zu2DFunctionInterpolation, DuplicateKeyKeepsTheLaterValue)
{
    // The later duplicate value 9 replaces 1 at the key, yet the corner at (-4,-4) still takes
    // 1.0, the first value added.
    Zu2DFunctionInterpolation interpolation =
        Trained({{{0.5, 0.5}, 1.0}, {{0.2, 0.8}, 5.0}, {{0.5, 0.5}, 9.0}});
    EXPECT_EQ(interpolation.Interpolate({0.5, 0.5}), 9.0);
    EXPECT_EQ(interpolation.Interpolate({0.2, 0.8}), 5.0);
    EXPECT_EQ(interpolation.Interpolate({-4, -4}), 1.0);
    EXPECT_EQ(interpolation.Interpolate({4, 4}), 9.0);
}

TEST(Zu2DFunctionInterpolation, SamplesOnAPlaneAreReproducedBetweenThem)
{
    // A 5 by 5 grid over the unit square; linear pieces reproduce a plane exactly at the samples
    // and within 1e-12 anywhere inside their hull.
    const auto plane = [](const Key& k) { return 2.0 * k.x() - 3.0 * k.y() + 0.5; };
    std::vector<Zu2DSample> samples;
    for (int i = 0; i <= 4; ++i)
    {
        for (int j = 0; j <= 4; ++j)
        {
            const Key key(i / 4.0, j / 4.0);
            samples.push_back({key, plane(key)});
        }
    }
    Zu2DFunctionInterpolation interpolation = Trained(samples);
    for (const Zu2DSample& sample : samples)
    {
        EXPECT_EQ(interpolation.Interpolate(sample.key), sample.value);
    }
    // Random keys in the unit square all lie within the grid's hull.
    std::mt19937 engine(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 200; ++i)
    {
        const Key key(unit(engine), unit(engine));
        EXPECT_NEAR(interpolation.Interpolate(key), plane(key), 1e-12) << key.transpose();
    }
    // On a sample edge as well.
    EXPECT_NEAR(interpolation.Interpolate({0.125, 0.0}), plane({0.125, 0.0}), 1e-12);
}

TEST(Zu2DFunctionInterpolation, BetweenSamplesItIsLinearInTheContainingTriangle)
{
    // GetTriangles returns a flat list of corners, three per triangle, each in (x, value, y)
    // order.
    const auto samples = RandomSamples(17, 30);
    Zu2DFunctionInterpolation interpolation = Trained(samples);
    const std::vector<Eigen::Vector3d> corners = interpolation.GetTriangles();
    ASSERT_FALSE(corners.empty());
    ASSERT_EQ(corners.size() % 3, 0u);

    std::mt19937 engine(18);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Counts keys that fell inside some reported triangle; keys outside the hull are skipped.
    int checked = 0;
    for (int i = 0; i < 500; ++i)
    {
        const Key key(unit(engine), unit(engine));
        for (std::size_t t = 0; t < corners.size(); t += 3)
        {
            double expected = 0;
            if (BarycentricValue(corners[t], corners[t + 1], corners[t + 2], key, expected))
            {
                EXPECT_NEAR(interpolation.Interpolate(key), expected, 1e-9) << key.transpose();
                ++checked;
                break;
            }
        }
    }
    // Requiring over 300 of 500 hits keeps the test from passing with almost nothing checked.
    EXPECT_GT(checked, 300);
}

TEST(Zu2DFunctionInterpolation, TrianglesListOnlyThoseBetweenSamples)
{
    // Fewer than three samples give no triangles, since triangles touching bounding vertices are
    // not listed.
    EXPECT_TRUE(Trained({}).GetTriangles().empty());
    EXPECT_TRUE(Trained({{{0.5, 0.5}, 1}}).GetTriangles().empty());
    EXPECT_TRUE(Trained({{{0.2, 0.5}, 1}, {{0.7, 0.5}, 2}}).GetTriangles().empty());

    const auto three = Trained({{{0.1, 0.1}, 1}, {{0.9, 0.1}, 2}, {{0.5, 0.8}, 3}}).GetTriangles();
    ASSERT_EQ(three.size(), 3u);
    std::vector<double> values;
    for (const auto& corner : three)
    {
        values.push_back(corner.y());
        // (x, value, y) of a sample.
        EXPECT_TRUE((corner == Eigen::Vector3d(0.1, 1, 0.1)) || (corner == Eigen::Vector3d(0.9, 2, 0.1)) ||
                    (corner == Eigen::Vector3d(0.5, 3, 0.8)))
            << corner.transpose();
    }
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<double>{1, 2, 3}));

    std::vector<Zu2DSample> grid;
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            grid.push_back({{0.1 + 0.4 * i, 0.1 + 0.4 * j}, 1.0});
        }
    }
    // A 3 by 3 grid has four cells of two triangles each: 8 triangles, 24 corners.
    EXPECT_EQ(Trained(grid).GetTriangles().size(), 8u * 3u);
}

TEST(Zu2DFunctionInterpolation, TrianglesStayBetweenSamplesAfterInterpolatingFarOut)
{
    // Far-out queries may register bounding vertices, but the listing still holds only the one
    // sample triangle and sample values are unchanged.
    Zu2DFunctionInterpolation interpolation = Trained({{{0.1, 0.1}, 1}, {{0.9, 0.1}, 2}, {{0.5, 0.8}, 3}});
    // A key outside the frame meets a bounding vertex, which is registered.
    EXPECT_TRUE(std::isfinite(interpolation.Interpolate({12, 0})));
    EXPECT_TRUE(std::isfinite(interpolation.Interpolate({-12, -12})));
    EXPECT_EQ(interpolation.GetTriangles().size(), 3u);
    EXPECT_EQ(interpolation.Interpolate({0.9, 0.1}), 2.0);
}

TEST(Zu2DFunctionInterpolation, EqualValuesStayFlatOutsideTheFrame)
{
    // With all values equal to 6 the mean is also 6, so the surface stays flat well beyond the
    // frame.
    Zu2DFunctionInterpolation interpolation = Trained({{{0.1, 0.1}, 6}, {{0.9, 0.2}, 6}, {{0.4, 0.8}, 6}});
    for (const Key& key : {Key(12, 0), Key(0, 12), Key(-15, -15), Key(-4.5, 0)})
    {
        EXPECT_NEAR(interpolation.Interpolate(key), 6.0, 1e-9) << key.transpose();
    }
}

// Beyond the frame the bounding vertices join the triangulation with the mean
// of the samples, in key units like every other working point.
TEST(Zu2DFunctionInterpolation, BoundingVerticesCarryTheMeanValue)
{
    // The mean of the values is (1 + 2 + 6) / 3 = 3.
    Zu2DFunctionInterpolation interpolation = Trained({{{0.1, 0.1}, 1}, {{0.9, 0.2}, 2}, {{0.4, 0.8}, 6}});
    // Exactly on the bounding vertex (300, 0) once scaled: the first working value.
    EXPECT_EQ(interpolation.Interpolate({25, -5}), 1.0);
    // Just off the bounding vertex the answer is already close to that mean of 3.
    EXPECT_NEAR(interpolation.Interpolate({24.99, -4.995}), 3.0, 1e-2);
    EXPECT_NEAR(interpolation.Interpolate({-34.99, -34.99}), 3.0, 1e-2);
}

TEST(Zu2DFunctionInterpolation, KeyBeyondTheSubdivisionIsNotFound)
{
    // A key at (100, 100) lies outside the subdivision: the answer is 0 and an error is logged.
    Zu2DFunctionInterpolation interpolation = Trained({{{0.5, 0.5}, 1.0}});
    ZuLoggerCapture capture(2);
    EXPECT_EQ(interpolation.Interpolate({100, 100}), 0.0);
    EXPECT_EQ(capture.Text(),
              std::string("[ERROR]ZuLog_Error 44Point Not Found. - File ") + kSource + " : 119\n");
}

TEST(Zu2DFunctionInterpolation, ClearSamplesKeepsTheTrainedState)
{
    // ClearSamples empties the sample list but keeps the trained answers; a later AddSample marks
    // the object untrained until Train runs again.
    Zu2DFunctionInterpolation interpolation = Trained({{{0.2, 0.2}, 1.0}, {{0.8, 0.8}, 3.0}});
    interpolation.ClearSamples();
    EXPECT_TRUE(interpolation.GetSamples().empty());
    EXPECT_TRUE(interpolation.IsTrained());
    EXPECT_EQ(interpolation.Interpolate({0.8, 0.8}), 3.0);

    interpolation.AddSample({0.5, 0.5}, 4.0);
    EXPECT_FALSE(interpolation.IsTrained());
    EXPECT_EQ(interpolation.Interpolate({0.5, 0.5}), 0.0);
    interpolation.Train();
    // Retrained on the single sample 4.0, the value is 4.0 everywhere, including at the old key.
    EXPECT_EQ(interpolation.Interpolate({0.2, 0.2}), 4.0);
}

TEST(Zu2DFunctionInterpolation, TrainTwiceChangesNothing)
{
    // Training again on the same samples must reproduce the identical answer.
    Zu2DFunctionInterpolation interpolation = Trained(RandomSamples(3, 10));
    const double before = interpolation.Interpolate({0.4, 0.6});
    interpolation.Train();
    EXPECT_EQ(interpolation.Interpolate({0.4, 0.6}), before);
}

TEST(Zu2DFunctionInterpolation, WithoutSamplesTrainingGivesZero)
{
    ZuLoggerCapture capture(2);
    // Training with no samples counts as trained and answers 0 without logging, even exactly on a
    // bounding vertex.
    Zu2DFunctionInterpolation interpolation = Trained({});
    EXPECT_TRUE(interpolation.IsTrained());
    EXPECT_EQ(interpolation.Interpolate({0.5, 0.5}), 0.0);
    // Exactly on a bounding vertex of the subdivision, (300, 0) once scaled.
    EXPECT_EQ(interpolation.Interpolate({25, -5}), 0.0);
    EXPECT_EQ(capture.Text(), "");
}

TEST(Zu2DFunctionInterpolation, SamplesAreXValueYInOrder)
{
    // Both AddSample overloads store (x, value, y) in insertion order.
    Zu2DFunctionInterpolation interpolation;
    interpolation.AddSample({0.1, 0.2}, 5.0);
    interpolation.AddSample(Zu2DSample{{0.3, 0.4}, 6.0});
    const auto samples = interpolation.GetSamples();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0], Eigen::Vector3d(0.1, 5.0, 0.2));
    EXPECT_EQ(samples[1], Eigen::Vector3d(0.3, 6.0, 0.4));
}

TEST(Zu2DFunctionInterpolation, CopiesAreIndependentValues)
{
    Zu2DFunctionInterpolation original = Trained(RandomSamples(9, 12));
    // The copy's retraining must not reach the original.
    Zu2DFunctionInterpolation copy(original);
    const Key key(0.45, 0.55);
    EXPECT_EQ(copy.Interpolate(key), original.Interpolate(key));
    copy.AddSample({0.45, 0.55}, 100.0);
    copy.Train();
    EXPECT_EQ(copy.Interpolate(key), 100.0);
    EXPECT_NE(original.Interpolate(key), 100.0);
}

// A Gaussian kernel gives an invertible system for distinct centres.
class GaussianRBF : public ZuRBFBase2D
{
public:
    // Gaussian in squared distance with width 0.1; for example, centres 0.1 apart give exp(-0.1),
    // about 0.905.
    double Kernel(const Eigen::Vector2d& a, const Eigen::Vector2d& b) const override
    {
        return std::exp(-(a - b).squaredNorm() / 0.1);
    }
};

class ZeroRBF : public ZuRBFBase2D
{
public:
    // An all-zero kernel makes the system singular, which drives the fallback checked in
    // ASingularKernelLeavesTheMean.
    double Kernel(const Eigen::Vector2d&, const Eigen::Vector2d&) const override { return 0.0; }
};

// Lens states of a model: the keys of its samples with the values of one parameter at them.
struct LensState
{
    std::string name;
    std::vector<Key> keys;
};

// Edge cases for shared training: a single key, the origin, negative zero, a key far out or on a
// frame corner, NaN, a repeated key, collinear keys and no keys.
std::vector<LensState> LensStates()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {{"OneKey", {{0.41378618011327156, 0.16287964452353479}}},
            {"OneKeyAtTheOrigin", {{0.0, 0.0}}},
            {"NegativeZero", {{-0.0, 0.25}}},
            {"OneKeyFarOut", {{7.5, -9.0}}},
            {"OnAFrameCorner", {{-4.0, -4.0}}},
            {"NotANumber", {{nan, 0.5}}},
            {"ThreeKeys", {{0.1, 0.2}, {0.8, 0.3}, {0.4, 0.9}}},
            {"TheSameKeyTwice", {{0.5, 0.5}, {0.5, 0.5}, {0.25, 0.75}}},
            {"KeysInALine", {{0.0, 0.0}, {0.5, 0.5}, {1.0, 1.0}}},
            {"None", {}}};
}

// Several parameters over the same keys, as a model has them: distinct values per parameter and key.
std::vector<Zu2DFunctionInterpolation> ParametersAt(const std::vector<Key>& keys, int count)
{
    // Values are 0.3p - 1.7k + 0.01; for example, p = 2 and k = 1 give -1.09, so no two parameters
    // agree at a key.
    std::vector<Zu2DFunctionInterpolation> parameters(static_cast<std::size_t>(count));
    for (int p = 0; p < count; ++p)
        for (std::size_t k = 0; k < keys.size(); ++k)
            parameters[static_cast<std::size_t>(p)].AddSample(keys[k],
                                                              0.3 * p - 1.7 * static_cast<double>(k) + 0.01);
    return parameters;
}

// The interpolated bits at a run of keys, asked one after the other (each answer may register vertices).
std::vector<uint64_t> AnswerBits(Zu2DFunctionInterpolation& interpolation, const std::vector<Key>& lensState)
{
    // Fixed queries, plus the lens state's own keys, are asked in order, since each answer may
    // register vertices that affect later ones.
    std::vector<Key> queries = {{0.0, 0.0}, {0.5, 0.5}, {1.0, 0.0}, {0.3, 0.6}, {-3.9, 3.9}, {0.999, 0.001}};
    queries.insert(queries.end(), lensState.begin(), lensState.end());
    std::vector<uint64_t> bits;
    for (const Key& query : queries)
    {
        const double value = interpolation.Interpolate(query);
        uint64_t word = 0;
        // Comparing bit patterns lets NaN and negative zero answers match exactly, which
        // floating-point equality would not allow.
        std::memcpy(&word, &value, sizeof word);
        bits.push_back(word);
    }
    return bits;
}

class SharedTriangulation : public ::testing::TestWithParam<LensState>
{
};

// Training from one triangulation of the keys, kept across lens states, answers with the same bits as
// every parameter triangulating its keys on its own, whatever triangulation was kept before.
TEST_P(SharedTriangulation, AnswersWithTheBitsOfEachParameterTriangulatingAlone)
{
    const std::vector<Key>& keys = GetParam().keys;
    constexpr int kParameters = 5;
    std::vector<Zu2DFunctionInterpolation> alone = ParametersAt(keys, kParameters);
    for (Zu2DFunctionInterpolation& parameter : alone)
        parameter.Train();

    // Three starting states: nothing kept, a triangulation of other keys, and one of these same
    // keys.
    const std::vector<std::shared_ptr<const Zu2DKeyTriangulation>> keptBefore = {
        nullptr, std::make_shared<const Zu2DKeyTriangulation>(std::vector<Key>{{0.6, 0.1}}),
        std::make_shared<const Zu2DKeyTriangulation>(keys)};
    for (std::shared_ptr<const Zu2DKeyTriangulation> kept : keptBefore)
    {
        std::vector<Zu2DFunctionInterpolation> shared = ParametersAt(keys, kParameters);
        Zu2DFunctionInterpolation::TrainAll(shared, kept);
        // Whatever was passed in, TrainAll must leave kept pointing at a triangulation of these
        // keys.
        ASSERT_TRUE(kept && kept->IsOf(keys));
        // A fresh copy each round, since asking for answers may register vertices and change what
        // later rounds would see.
        std::vector<Zu2DFunctionInterpolation> reference = alone;
        for (int p = 0; p < kParameters; ++p)
        {
            const auto index = static_cast<std::size_t>(p);
            EXPECT_TRUE(shared[index].IsTrained());
            EXPECT_EQ(AnswerBits(shared[index], keys), AnswerBits(reference[index], keys))
                << "parameter " << p;
        }
    }
}

// Each instance is named after its lens state.
INSTANTIATE_TEST_SUITE_P(LensStates, SharedTriangulation, ::testing::ValuesIn(LensStates()),
                         [](const ::testing::TestParamInfo<LensState>& info) { return info.param.name; });

TEST(Zu2DKeyTriangulation, IsOfTheSameKeysBitForBitOnly)
{
    // IsOf compares bit for bit: -0.0 differs from 0.0, and key order and count must match.
    const Zu2DKeyTriangulation triangulation({{0.0, 0.5}, {0.25, 0.75}});
    EXPECT_TRUE(triangulation.IsOf({{0.0, 0.5}, {0.25, 0.75}}));
    EXPECT_FALSE(triangulation.IsOf({{-0.0, 0.5}, {0.25, 0.75}}));
    EXPECT_FALSE(triangulation.IsOf({{0.25, 0.75}, {0.0, 0.5}}));
    EXPECT_FALSE(triangulation.IsOf({{0.0, 0.5}}));
    EXPECT_FALSE(triangulation.IsOf({}));
}

TEST(ZuRBFBase2D, WithoutCentresEvaluatesToZeroWithoutTraining)
{
    // With no centres, Evaluate returns 0 without training, and Epsilon stays 0.
    GaussianRBF rbf;
    EXPECT_EQ(rbf.Evaluate({0.5, 0.5}), 0.0);
    EXPECT_FALSE(rbf.IsTrained());
    EXPECT_EQ(rbf.Epsilon(), 0.0);
}

TEST(ZuRBFBase2D, ReproducesItsSamples)
{
    // No Train call is made; Evaluate trains on first use, after which IsTrained holds and Epsilon
    // reads 0.0001.
    GaussianRBF rbf;
    for (const Zu2DSample& sample : RandomSamples(23, 15))
    {
        rbf.AddSample(sample);
    }
    for (const Zu2DSample& sample : RandomSamples(23, 15))
    {
        EXPECT_NEAR(rbf.Evaluate(sample.key), sample.value, 1e-6);
    }
    EXPECT_TRUE(rbf.IsTrained());
    EXPECT_EQ(rbf.Epsilon(), 0.0001);
}

TEST(ZuRBFBase2D, ASingularKernelLeavesTheMean)
{
    // With a singular kernel the answer is the sample mean, (1 + 4) / 2 = 2.5. Unlike the
    // interpolator, ClearSamples here also clears the trained state.
    ZeroRBF rbf;
    rbf.AddSample({0.1, 0.1}, 1.0);
    rbf.AddSample(Zu2DSample{{0.9, 0.9}, 4.0});
    EXPECT_EQ(rbf.Evaluate({0.3, 0.3}), 2.5);
    EXPECT_EQ(rbf.GetSamples()[1], Eigen::Vector3d(0.9, 4.0, 0.9));

    rbf.ClearSamples();
    EXPECT_FALSE(rbf.IsTrained());
    EXPECT_EQ(rbf.Evaluate({0.3, 0.3}), 0.0);
}

} // namespace
