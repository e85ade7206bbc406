// The reciprocal fit of the pixel-table models takes its Jacobian rows for every grid point at once; these
// tests hold it to the straightforward form (one point, one coefficient, one central difference at a
// time, a row vector each), bit for bit, on every pixel-table model with a lens that is not the identity.
#include "ZuDistortPixelCamModelTools.h"
#include "ZuLevenbergMarquardt.h"
#include "ZuPixelTestModels.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Eigen::Vector2d;
using Eigen::VectorXd;

// The fit as it was written first: point by point, a Jacobian matrix per point and a row vector per
// residual, over the grid pairs of the calibrator under test.
class StraightforwardFit : public ZuLevenbergMarquardt<-1, double>
{
public:
    // The optimizer is sized by the model's coefficient count. The model is held by reference and
    // must outlive the fit; the pairs are moved into the object.
    StraightforwardFit(ZuDistortPixelCamModel& model,
                       std::vector<ZuDistorPixelCamModelReciprocalCalibrator::GridPair> pairs)
        : ZuLevenbergMarquardt<-1, double>(model.GetCoefficientCount()), model_(model),
          pairs_(std::move(pairs))
    {
    }

    VectorXd Fit()
    {
        // The optimizer state is reset before each run, so Fit can be called again on the same
        // object.
        Reset();
        x_ = model_.GetDefaultCoefficients();
        Minimize();
        // The minimizer leaves its result in x_. ComputeError last set the model to a trial
        // vector, so x_ is written back, and the coefficients are then read back as the model
        // stores them.
        model_.SetUndistortCoefficients(x_);
        return model_.GetUndistortCoefficients();
    }

    void Linearize() override
    {
        // The rows are rebuilt on every linearization at the current x_. Each pair adds its x
        // residual with Jacobian row 0, then its y residual with row 1. That order is the 2i +
        // axis layout that the batch rows are checked against.
        rows_.clear();
        model_.SetUndistortCoefficients(x_);
        for (const auto& pair : pairs_)
        {
            const Vector2d residual = pair.undistorted - model_.ApplyUndistortPolynomial(pair.distorted);
            const Eigen::MatrixXd jacobian = model_.ComputeUndistortCoefficientJacobian(pair.distorted);
            rows_.push_back({residual.x(), jacobian.row(0).transpose()});
            rows_.push_back({residual.y(), jacobian.row(1).transpose()});
        }
    }

    double ComputeError() override
    {
        // This evaluates the trial vector xNew_ and leaves the model holding it.
        model_.SetUndistortCoefficients(xNew_);
        double sum = 0.0;
        for (const auto& pair : pairs_)
        {
            sum += (pair.undistorted - model_.ApplyUndistortPolynomial(pair.distorted)).squaredNorm();
        }
        // This is the RMS per axis: 0.5 averages over the two components. With no pairs it is 0/0,
        // which gives NaN.
        return std::sqrt(0.5 * sum / static_cast<double>(pairs_.size()));
    }

private:
    ZuDistortPixelCamModel& model_;
    std::vector<ZuDistorPixelCamModelReciprocalCalibrator::GridPair> pairs_;
};

struct LensCase
{
    std::string name;
    // Each call of make returns a fresh model, so the calibrator's fit and the reference fit never
    // share state.
    std::function<std::unique_ptr<ZuDistortPixelCamModel>()> make;
    // These are (coefficient index, value) pairs handed to WithCoefficients. Indices left out keep
    // their default values.
    std::vector<std::pair<int, double>> coefficients;
};

template <typename Model>
std::function<std::unique_ptr<ZuDistortPixelCamModel>()> Maker()
{
    // The concrete model returned by MakePixelModel is moved onto the heap and handed back through
    // a base-class pointer.
    return [] { return std::make_unique<Model>(MakePixelModel<Model>()); };
}

// A mild lens per model, one with a coefficient at the clamping limit (its upper trial is clamped).
const std::vector<LensCase>& Cases()
{
    // This is a function-local static, built once. The test Range, the name generator and Lens()
    // therefore all index one list, in this order.
    static const std::vector<LensCase> cases{
        {"AnamorphicDegree2",
         Maker<ZuDistortPixelAnamorphicDegree2>(),
         {{0, 0.03}, {1, 1.8}, {2, 0.004}, {3, -0.003}, {4, 0.01}, {5, 0.002}, {6, -0.001}}},
        {"AnamorphicDegree4",
         Maker<ZuDistortPixelAnamorphicDegree4>(),
         {{0, 0.002}, {1, -0.001}, {2, 0.03}, {3, 0.004}, {4, 0.01}, {7, 0.025}, {9, -0.006}, {11, 0.002}}},
        {"AnamorphicDegree6",
         Maker<ZuDistortPixelAnamorphicDegree6>(),
         {{0, 0.03}, {2, -0.01}, {5, 0.002}, {9, 0.025}, {11, 0.004}, {18, 1.5}}},
        {"SphericalDegree6",
         Maker<ZuDistortPixelSphericalDegree6>(),
         {{0, 0.01}, {1, -0.02}, {2, -0.04}, {3, 0.002}, {5, 0.01}}},
        {"SphericalDegree2", Maker<ZuDistortPixelSphericalDegree2>(), {{0, -0.05}, {1, 0.01}}},
        {"SphericalDegree2AtTheLimit", Maker<ZuDistortPixelSphericalDegree2>(), {{0, 0.5}, {1, -0.02}}},
    };
    return cases;
}

// Bit patterns give an exact comparison. Unlike double ==, they tell -0.0 from 0.0 and treat
// identical NaNs as equal.
std::vector<std::uint64_t> Bits(const VectorXd& values)
{
    std::vector<std::uint64_t> bits;
    for (const double value : values)
    {
        bits.push_back(std::bit_cast<std::uint64_t>(value));
    }
    return bits;
}

class ZuReciprocalFitForms : public testing::TestWithParam<std::size_t>
{
protected:
    std::unique_ptr<ZuDistortPixelCamModel> Lens() const
    {
        const LensCase& lens = Cases()[GetParam()];
        std::unique_ptr<ZuDistortPixelCamModel> model = lens.make();
        // Only the distortion is set. The undistort coefficients stay at whatever the model was
        // built with.
        model->SetDistortCoefficients(WithCoefficients(*model, lens.coefficients));
        return model;
    }
};

TEST_P(ZuReciprocalFitForms, JacobianRowsAreThoseOfEachPoint)
{
    std::unique_ptr<ZuDistortPixelCamModel> model = Lens();
    // Non-default undistort coefficients make the check that the coefficients are put back
    // meaningful.
    model->SetUndistortCoefficients(WithCoefficients(*model, {{0, 0.02}, {1, 0.5}}));
    const VectorXd before = model->GetUndistortCoefficients();
    // The points include the origin and points in different quadrants.
    const std::vector<Vector2d> points{{0.31, 0.22}, {-0.7, 0.4}, {0.0, 0.0}, {0.9, -0.45}};
    ZuDistortPixelCamModel::JacobianRows rows;
    model->ComputeUndistortCoefficientJacobianRows(points, rows);
    // 4 points times 2 axes gives 8 rows, with one column per coefficient.
    ASSERT_EQ(rows.rows(), 8);
    ASSERT_EQ(rows.cols(), model->GetCoefficientCount());
    EXPECT_EQ(Bits(model->GetUndistortCoefficients()), Bits(before)) << "coefficients are put back";
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Eigen::MatrixXd single = model->ComputeUndistortCoefficientJacobian(points[i]);
        for (int axis = 0; axis < 2; ++axis)
        {
            const VectorXd expected = single.row(axis).transpose();
            // Point i, axis a is row 2i + a; for example point 2, axis 1 is row 5.
            const VectorXd actual = rows.row(2 * static_cast<Eigen::Index>(i) + axis).transpose();
            EXPECT_EQ(Bits(actual), Bits(expected)) << "point " << i << ", axis " << axis;
        }
    }
}

TEST_P(ZuReciprocalFitForms, FitGivesTheCoefficientsOfTheStraightforwardForm)
{
    std::unique_ptr<ZuDistortPixelCamModel> model = Lens();
    ZuDistorPixelCamModelReciprocalCalibrator calibrator(*model);
    calibrator.ComputeReciprocal(false);
    const VectorXd fitted = model->GetUndistortCoefficients();

    std::unique_ptr<ZuDistortPixelCamModel> reference = Lens();
    // The reference fits the calibrator's own grid pairs on a second, freshly made lens, so both
    // fits see identical data from the same starting model.
    StraightforwardFit straightforward(*reference, calibrator.GetPairs());
    EXPECT_EQ(Bits(fitted), Bits(straightforward.Fit()));
    // The iteration counts must also agree, not only the final coefficients.
    EXPECT_EQ(calibrator.GetIterationCount(), straightforward.GetIterationCount());
    // This guards against a pass where both fits merely return the defaults.
    EXPECT_NE(fitted, model->GetDefaultCoefficients()) << "the lens is not the identity";
}

// There is one instance per index into Cases(), and each is named after its case.
INSTANTIATE_TEST_SUITE_P(PixelTableModels, ZuReciprocalFitForms,
                         testing::Range<std::size_t>(0, Cases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info)
                         { return Cases()[info.param].name; });

} // namespace
