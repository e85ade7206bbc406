#pragma once

#include <Eigen/Cholesky>
#include <Eigen/Core>

#include <cfloat>
#include <cmath>
#include <vector>

// Root of the minimisers: a derived class linearises its problem at x and
// evaluates the error at the candidate xNew.
class ZuLevenbergMarquardtBase
{
public:
    virtual ~ZuLevenbergMarquardtBase() = default;
    virtual void Linearize() = 0;
    virtual double ComputeError() = 0;
};

// A small dense Levenberg-Marquardt minimiser. Its fitted values are written
// into outputs, so every step below (damping schedule, factorisation,
// stopping rules) is fixed: changing one changes the numbers.
template <int Size, typename Scalar>
class ZuLevenbergMarquardt : public ZuLevenbergMarquardtBase
{
public:
    using Matrix = Eigen::Matrix<Scalar, Size, Size>;
    using Vector = Eigen::Matrix<Scalar, Size, 1>;

    // One residual with its row of the Jacobian.
    struct Row
    {
        Scalar residual;
        Vector jacobian;
    };
    // The rows as one residual vector and one matrix of Jacobian rows: storage a minimiser that
    // linearises many times fills again in place (rows_ holds a vector per row).
    using RowMatrix = Eigen::Matrix<Scalar, Eigen::Dynamic, Size, Eigen::RowMajor>;
    using RowVector = Eigen::Matrix<Scalar, Eigen::Dynamic, 1>;

    explicit ZuLevenbergMarquardt(int n) : n_(n) { Reset(); }

    void Reset()
    {
        jtj_ = Matrix::Zero(n_, n_);
        a_ = Matrix::Zero(n_, n_);
        g_ = Vector::Zero(n_);
        delta_ = Vector::Zero(n_);
        x_ = Vector::Zero(n_);
        xNew_ = Vector::Zero(n_);
        rows_.clear();
        lambda_ = 1.0;
        nu_ = 10.0;
        minStep_ = 1e-30;
        error_ = DBL_MAX;
        converged_ = false;
        maxIterationsReached_ = false;
        failed_ = false;
        maxIterations_ = 100;
        iteration_ = 0;
        lambdaInitialised_ = false;
    }

    // One damped Gauss-Newton step over the rows of the last Linearize.
    void Iterate()
    {
        error_ = AccumulateNormalEquations();
        if (std::isnan(error_))
        {
            failed_ = true;
            maxIterationsReached_ = false;
            converged_ = false;
            return;
        }
        MirrorUpperTriangle();
        if (!lambdaInitialised_)
        {
            // The first damping is the largest curvature, never the 1.0 of Reset.
            lambdaInitialised_ = true;
            lambda_ = n_ > 0 ? jtj_.diagonal().maxCoeff() : 0.0;
        }
        const Scalar trialError = TryDampedSteps();
        if (trialError < error_ || converged_)
        {
            nu_ = 2.0;
            lambda_ *= 0.3;
            x_ = xNew_;
            error_ = trialError;
        }
    }

    // Linearize and Iterate until converged, failed or out of trials.
    void Minimize()
    {
        do
        {
            if (maxIterationsReached_ || failed_)
            {
                break;
            }
            Linearize();
            Iterate();
        } while (!converged_);
    }

    const Vector& GetX() const { return x_; }
    bool IsConverged() const { return converged_; }
    bool HasFailed() const { return failed_; }
    bool IsMaxIterationsReached() const { return maxIterationsReached_; }
    int GetIterationCount() const { return iteration_; }
    int GetMaxIterations() const { return maxIterations_; }
    Scalar GetError() const { return error_; }
    Scalar GetLambda() const { return lambda_; }
    int GetSize() const { return n_; }

protected:
    Matrix jtj_;
    Matrix a_;
    Vector g_;
    Vector delta_;
    Vector x_;
    Vector xNew_;
    std::vector<Row> rows_;
    // Read instead of rows_ when denseRows_ is set.
    RowVector rowResiduals_;
    RowMatrix rowJacobians_;
    bool denseRows_ = false;
    bool converged_ = false;
    bool maxIterationsReached_ = false;
    bool failed_ = false;
    int maxIterations_ = 100;
    int iteration_ = 0;
    Scalar lambda_ = 1.0;
    Scalar nu_ = 10.0;
    Scalar minStep_ = 1e-30;
    Scalar error_ = DBL_MAX;
    bool lambdaInitialised_ = false;
    int n_;

private:
    // Upper triangle of JtJ and the gradient, row by row; returns the RMS of
    // the residuals (NaN without rows).
    Scalar AccumulateNormalEquations()
    {
        jtj_ = Matrix::Zero(n_, n_);
        a_ = Matrix::Zero(n_, n_);
        g_ = Vector::Zero(n_);
        delta_ = Vector::Zero(n_);
        Scalar sum = 0.0;
        if (denseRows_)
        {
            for (Eigen::Index row = 0; row < rowResiduals_.size(); ++row)
            {
                sum += AccumulateRow(rowResiduals_[row], rowJacobians_.row(row).data());
            }
            return std::sqrt(sum / static_cast<Scalar>(rowResiduals_.size()));
        }
        for (const Row& row : rows_)
        {
            sum += AccumulateRow(row.residual, row.jacobian.data());
        }
        return std::sqrt(sum / static_cast<Scalar>(rows_.size()));
    }

    // Adds one row to the upper triangle and the gradient; returns its squared residual.
    Scalar AccumulateRow(Scalar residual, const Scalar* jacobian)
    {
        for (int k = 0; k < n_; ++k)
        {
            g_[k] += residual * jacobian[k];
            for (int l = k; l < n_; ++l)
            {
                jtj_(k, l) += jacobian[l] * jacobian[k];
            }
        }
        return residual * residual;
    }

    // Kept between trials so that its storage is reused.
    Eigen::LDLT<Matrix> ldlt_;

    void MirrorUpperTriangle()
    {
        for (int k = 0; k < n_; ++k)
        {
            for (int l = k + 1; l < n_; ++l)
            {
                jtj_(l, k) = jtj_(k, l);
            }
        }
    }

    // Damping trials until one improves on the current error, the step
    // converges or the trial budget runs out; returns the last trial's error.
    Scalar TryDampedSteps()
    {
        a_ = jtj_;
        Scalar trialError = error_ + 1.0; // forces one trial
        while (trialError >= error_ && !converged_)
        {
            if (maxIterationsReached_)
            {
                break;
            }
            for (int i = 0; i < n_; ++i)
            {
                a_(i, i) = jtj_(i, i) + lambda_;
            }
            delta_ = ldlt_.compute(a_).solve(g_);
            xNew_ = x_ + delta_;
            trialError = ComputeError();
            if (delta_.squaredNorm() < minStep_ || trialError < 1e-8)
            {
                converged_ = true;
            }
            else if (error_ <= trialError)
            {
                lambda_ *= nu_;
                nu_ *= 2.0;
            }
            iteration_ += 1;
            if (iteration_ >= maxIterations_)
            {
                maxIterationsReached_ = true;
            }
        }
        return trialError;
    }
};
