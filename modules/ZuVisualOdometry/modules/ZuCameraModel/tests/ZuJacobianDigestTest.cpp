/*
 * Computes every numerical Jacobian and reciprocal fit of the pixel-table and metric lens models
 * and compares a 64-bit digest of the results' bit patterns with pinned values. Each case pairs a
 * factory that builds a model with fixed parameters and a function that computes one result
 * matrix. With joins them so that each run builds a fresh model, since reciprocal fits change the
 * model they run on. The parameterized test looks up its case by index, rejects empty, non-finite
 * or all-zero results, then compares digests. On a mismatch it prints each value as a hex float,
 * so the new pin can be judged before it is accepted.
 */
#include "ZuAnamorphicLensDistortionDegree4.h"
#include "ZuDistortPixelCamModelTools.h"
#include "ZuPixelTestModels.h"
#include "ZuSimpleBrownModelLensDistortion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Every numerical derivative of the lens models, and the reciprocal fits built
// on them, pinned bit for bit: a digest of the bit patterns of each result.
// A change in how a step is added, a quotient taken or the model restored
// between the two evaluations shows up here even where it stays within any
// tolerance a numerical test could use.

namespace
{

using Eigen::MatrixXd;
using Eigen::Vector2d;

// FNV-1a over the bytes of every value, column by column.
std::uint64_t BitDigest(const MatrixXd& values)
{
    std::uint64_t digest = 14695981039346656037ull;
    for (Eigen::Index k = 0; k < values.size(); ++k)
    {
        const double value = values.data()[k];
        std::uint64_t bits = 0;
        // memcpy copies the double's bits into an integer without type punning; signed zeros and
        // NaN payloads therefore give different digests.
        std::memcpy(&bits, &value, sizeof bits);
        for (int byte = 0; byte < 8; ++byte)
        {
            // Bytes are taken by shifting from the least significant up, so the order depends on
            // the value's bits, not on how memory stores them.
            digest ^= (bits >> (8 * byte)) & 0xffu;
            digest *= 1099511628211ull;
        }
    }
    return digest;
}

std::string HexValues(const MatrixXd& values)
{
    std::string text;
    char buffer[40];
    for (Eigen::Index k = 0; k < values.size(); ++k)
    {
        // %a prints the exact binary value, so a failing case shows every bit; a double in this
        // form needs about 25 characters, well within the buffer.
        std::snprintf(buffer, sizeof buffer, " %a", values.data()[k]);
        text += buffer;
    }
    return text;
}

// Both overloads return a one-column matrix so that every case can hand back a MatrixXd; the
// vector overload maps the data without copying and then copies it into the result.
MatrixXd AsColumn(const Eigen::VectorXd& values)
{
    return values;
}

MatrixXd AsColumn(const std::vector<double>& values)
{
    return Eigen::Map<const Eigen::VectorXd>(values.data(), static_cast<Eigen::Index>(values.size()));
}

// ---------------------------------------------------------------------------
// Pixel-table models

ZuDistortPixelSphericalDegree2 SphericalPixelModel()
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    // Nonzero distortion values give each derivative a nonzero result, so a digest cannot be
    // pinning zeros.
    model.SetDistortParameters({0.93, 1.41, 0.49, 0.52, -0.061, 0.013, 0.2});
    return model;
}

ZuDistortPixelAnamorphicDegree4 AnamorphicPixelModel()
{
    auto model = MakePixelModel<ZuDistortPixelAnamorphicDegree4>();
    const Eigen::VectorXd coefficients = WithCoefficients(
        model, {{0, 0.01}, {1, -0.02}, {2, -0.07}, {3, 0.011}, {4, 0.02}, {7, -0.05}, {9, 0.015}});
    model.SetDistortParameters(ParameterVector(Vector2d(0.95, 1.5), Vector2d(0.51, 0.48), coefficients));
    return model;
}

MatrixXd PixelPointJacobian(ZuDistortPixelCamModel& model)
{
    ZuCameraModel::Matrix2d jacobian;
    bool outside = true;
    // The outside flag is not read; a point outside the image would give a zero Jacobian, which
    // the test rejects.
    model.NormalizedToDistortedPixelWithJacobian(Vector2d(0.21, -0.17), outside, jacobian);
    return jacobian;
}

MatrixXd PixelInversePointJacobian(ZuDistortPixelCamModel& model)
{
    ZuCameraModel::Matrix2d jacobian;
    model.DistortedPixelToNormalizedWithJacobian(Vector2d(310.0, 870.0), jacobian);
    return jacobian;
}

MatrixXd PixelReciprocal(ZuDistortPixelCamModel& model)
{
    model.ComputeReciprocal();
    return AsColumn(model.GetUndistortCoefficients());
}

MatrixXd LineStraightnessJacobian(ZuDistortPixelCamModel& model)
{
    // The reciprocal is fitted first so that undistorting the line uses fitted coefficients; the
    // mask requests derivatives for the first two coefficients only.
    model.ComputeReciprocal();
    const ZuLineSegment line({{100.0, 80.0}, {600.0, 60.0}, {1100.0, 55.0}, {1600.0, 70.0}, {1850.0, 90.0}});
    return line.ComputeErrorJacobian(&model, {true, true, false});
}

// ---------------------------------------------------------------------------
// Metric models

ZuSimpleBrownModelLensDistortion BrownModel()
{
    ZuSimpleBrownModelLensDistortion model(0, 0, Eigen::Vector2i(1920, 1080));
    model.SetSensorSize(Vector2d(0.036, 0.024));
    model.SetDistortParameters({0.9, 1.6, 0.505, 0.49, -0.07, 0.012, -0.001, 0.0008, -0.0004, 0.0});
    return model;
}

ZuAnamorphicLensDistortionDegree4 AnamorphicMetricModel()
{
    ZuAnamorphicLensDistortionDegree4 model(0, 0, Eigen::Vector2i(1920, 1080));
    std::vector<double> parameters{0.9, 1.6, 0.5, 0.5, 0.01, -0.005, -0.06, 0.01, 0.004, -0.002};
    // The remaining parameters are zero-filled up to 18 entries, then two of the higher ones are
    // set nonzero.
    parameters.resize(18, 0.0);
    parameters[10] = -0.04;
    parameters[11] = 0.008;
    model.SetDistortParameters(parameters);
    return model;
}

MatrixXd MetricPointJacobian(ZuDistortMetricCameraModel& model)
{
    ZuCameraModel::Matrix2d jacobian;
    bool outside = true;
    model.NormalizedToDistortedPixelWithJacobian(Vector2d(0.23, -0.14), outside, jacobian);
    return jacobian;
}

MatrixXd MetricUndistortJacobian(ZuDistortMetricCameraModel& model)
{
    // Undistort Jacobians depend on the fitted undistort parameters, so the fit must run before
    // them.
    model.ComputeReciprocal();
    return model.GetUndistortJacobian(Vector2d(-0.3, 0.12));
}

MatrixXd MetricReciprocal(ZuDistortMetricCameraModel& model)
{
    model.ComputeReciprocal();
    return AsColumn(model.GetUndistortParameters());
}

MatrixXd MetricCoefficientJacobian(ZuDistortMetricCameraModel& model)
{
    model.ComputeReciprocal();
    return model.ComputeUndistortCoefficientJacobian(Vector2d(0.31, 0.22));
}

struct DigestCase
{
    const char* name;
    std::function<MatrixXd()> compute;
    std::uint64_t digest;
};

// Captures the factory and the callable by value; each call builds a new model, so cases never
// share the state a fit leaves behind, and the generic lambdas see the concrete model type.
template <class Model, class Compute>
std::function<MatrixXd()> With(Model (*make)(), Compute compute)
{
    return [=]()
    {
        Model model = make();
        return compute(model);
    };
}

const Vector2d kSensorPoint(0.37, -0.58);
const Vector2d kNormalizedPoint(0.18, -0.11);

const std::vector<DigestCase>& Cases()
{
    // Built once as a static; both the index range and the test names below are read from this
    // list, so each case's name and digest must stay paired.
    static const std::vector<DigestCase> cases{
        {"SphericalPixelDistortCoefficients",
         With(SphericalPixelModel, [](auto& m) { return m.ComputeDistortCoefficientJacobian(kSensorPoint); }),
         0xb6ad49f752bb5652ull},
        {"SphericalPixelUndistortCoefficients",
         With(SphericalPixelModel,
              [](auto& m)
              {
                  m.ComputeReciprocal();
                  return m.ComputeUndistortCoefficientJacobian(kSensorPoint);
              }),
         0xe3959e2d341f5d14ull},
        {"SphericalPixelParameters",
         With(SphericalPixelModel,
              [](auto& m) { return m.ComputeParameterJacobian(kNormalizedPoint, {}, false); }),
         0x13235bf072928a8cull},
        {"SphericalPixelParametersKeepingAspect",
         With(SphericalPixelModel,
              [](auto& m) {
                  return m.ComputeParameterJacobian(kNormalizedPoint, {true, true, true, false}, true);
              }),
         0x3717d5cb2182c1cbull},
        {"SphericalPixelPoint", With(SphericalPixelModel, PixelPointJacobian), 0x8f61f0845aabd638ull},
        {"SphericalPixelInversePoint", With(SphericalPixelModel, PixelInversePointJacobian),
         0x21171bf2f215b365ull},
        {"SphericalPixelReciprocal", With(SphericalPixelModel, PixelReciprocal), 0xe30abc1afcc36146ull},
        {"SphericalPixelLineStraightness", With(SphericalPixelModel, LineStraightnessJacobian),
         0x634522716a9d2bddull},
        {"AnamorphicPixelDistortCoefficients",
         With(AnamorphicPixelModel,
              [](auto& m) { return m.ComputeDistortCoefficientJacobian(kSensorPoint); }),
         0xbe49ba3e9c453787ull},
        {"AnamorphicPixelParameters",
         With(AnamorphicPixelModel,
              [](auto& m) { return m.ComputeParameterJacobian(kNormalizedPoint, {}, false); }),
         0xe81e729a08e69996ull},
        {"AnamorphicPixelReciprocal", With(AnamorphicPixelModel, PixelReciprocal), 0x564679612cbf8ea4ull},
        {"AnamorphicPixelLineStraightness", With(AnamorphicPixelModel, LineStraightnessJacobian),
         0x94a67e581179ba41ull},
        {"BrownParameters",
         With(BrownModel, [](auto& m) { return m.ComputeParameterJacobian(kNormalizedPoint, {}, false); }),
         0xdc1f979e673f1598ull},
        {"BrownParametersKeepingAspect",
         With(BrownModel,
              [](auto& m) {
                  return m.ComputeParameterJacobian(kNormalizedPoint, {true, true, false}, true);
              }),
         0x4ca7fe270ebe24bull},
        {"BrownPoint", With(BrownModel, MetricPointJacobian), 0x349834052288a6a6ull},
        {"BrownUndistortPoint", With(BrownModel, MetricUndistortJacobian), 0xa88d834249ca8d98ull},
        {"BrownUndistortCoefficients", With(BrownModel, MetricCoefficientJacobian), 0xeabe96311f061221ull},
        {"BrownReciprocal", With(BrownModel, MetricReciprocal), 0xbb2d8b72d88cf3aaull},
        {"AnamorphicMetricParameters",
         With(AnamorphicMetricModel,
              [](auto& m) { return m.ComputeParameterJacobian(kNormalizedPoint, {}, false); }),
         0x2e48c09a08363786ull},
        {"AnamorphicMetricUndistortCoefficients", With(AnamorphicMetricModel, MetricCoefficientJacobian),
         0x3897a42b4f86c897ull},
        {"AnamorphicMetricReciprocal", With(AnamorphicMetricModel, MetricReciprocal), 0x72548aeb2af2bd57ull},
    };
    return cases;
}

class ZuJacobianDigest : public testing::TestWithParam<std::size_t>
{
};

TEST_P(ZuJacobianDigest, ResultIsTheSameBitForBit)
{
    const DigestCase& digestCase = Cases()[GetParam()];
    const MatrixXd result = digestCase.compute();
    ASSERT_GT(result.size(), 0);
    ASSERT_TRUE(result.allFinite());
    // A column of zeros would mean the point fell outside the image and the case pins nothing.
    ASSERT_FALSE(result.isZero(0.0)) << digestCase.name;
    EXPECT_EQ(BitDigest(result), digestCase.digest)
        << digestCase.name << " (0x" << std::hex << BitDigest(result) << std::dec
        << "):" << HexValues(result);
}

// Parameters are indices into Cases(), and each test is named after its case so that a failure
// names the result that changed.
INSTANTIATE_TEST_SUITE_P(LensModels, ZuJacobianDigest, testing::Range<std::size_t>(0, Cases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info)
                         { return std::string(Cases()[info.param].name); });

} // namespace
