#pragma once

// Calibration tools of the pixel-table models: the fit of the reciprocal
// (undistortion) coefficients to the distortion polynomial, and the fit of
// the reciprocal coefficients to recorded straight lines.

#include "ZuDistortPixelCamModel.h"
#include "ZuLevenbergMarquardt.h"

#include <Eigen/Core>

#include <vector>

// Fits a pixel-table model's reciprocal coefficients so that undistorting a
// distorted grid point gives the grid point back. Lives for one fit; it
// borrows the model and rewrites its reciprocal coefficients on every
// evaluation, so nobody else may use the model meanwhile.
class ZuDistorPixelCamModelReciprocalCalibrator : public ZuLevenbergMarquardt<-1, double>
{
public:
    // A grid point after and before distortion, radius-normalized.
    struct GridPair
    {
        Eigen::Vector2d distorted;
        Eigen::Vector2d undistorted;
    };

    explicit ZuDistorPixelCamModelReciprocalCalibrator(ZuDistortPixelCamModel& model);
    ~ZuDistorPixelCamModelReciprocalCalibrator() override;

    // A 100 x 100 grid when dense, else 20 x 20. The model ends with the
    // fitted coefficients whatever the outcome.
    void ComputeReciprocal(bool dense);
    // RMS pixel error over the grid with the coefficients x; NaN without pairs.
    double ComputePixelError();

    void Linearize() override;
    double ComputeError() override;

    const std::vector<GridPair>& GetPairs() const { return pairs_; }

private:
    void CollectGridPairs(int count);
    // The points of a count x count grid whose relative position lies within [lo, hi].
    void AppendGridPairsWithin(int count, const Eigen::Vector2d& lo, const Eigen::Vector2d& hi);
    void StoreCoefficients(const Vector& coefficients);
    void Report(double pixelError) const;

    std::vector<GridPair> pairs_;
    // The distorted points of the pairs, in their order: where the Jacobian is taken.
    std::vector<Eigen::Vector2d> distortedPoints_;
    ZuDistortPixelCamModel& model_;
};

// The recorded pixel positions of one straight scene line.
class ZuLineSegment
{
public:
    ZuLineSegment() = default;
    explicit ZuLineSegment(const std::vector<Eigen::Vector2d>& points);
    ZuLineSegment(const ZuLineSegment&) = default;
    ZuLineSegment& operator=(const ZuLineSegment&) = default;

    // The distorted positions undistorted by the model, in order; empty (and
    // logged) without a model or with fewer than 3 positions.
    std::vector<Eigen::Vector2d> GetUndistortedSegments(const ZuDistortPixelCamModel* model) const;
    bool ComputeUndistortedSegments(const ZuDistortPixelCamModel* model);

    // Root of the smallest eigenvalue of the points' scatter matrix: the root
    // of the summed squared distances to the best-fitting line. -1 for no point.
    static double ComputeError(const std::vector<Eigen::Vector2d>& points);
    double ComputeError() const;

    // 1 x C derivative of the straightness in the reciprocal coefficients; the
    // model's coefficients are set back afterwards.
    Eigen::MatrixXd ComputeErrorJacobian(ZuDistortPixelCamModel* model, const std::vector<bool>& mask) const;

    std::vector<Eigen::Vector2d> mDistortedLineSegments;
    std::vector<Eigen::Vector2d> mUndistortedLineSegments;
};

// Fits a pixel-table model's reciprocal coefficients so that the undistorted
// positions of every recorded line lie on a straight line.
class ZuDistortionPixelCamModelCalibrator : public ZuLevenbergMarquardt<-1, double>
{
public:
    explicit ZuDistortionPixelCamModelCalibrator(ZuDistortPixelCamModel& model);
    ~ZuDistortionPixelCamModelCalibrator() override;

    // Lists of fewer than 4 points are ignored.
    void AddLineSegment(const std::vector<Eigen::Vector2d>& points);
    void ClearLineSegments();
    // Coefficient i is fitted when i is past the mask's end or its bit is set.
    void SetParameterMask(const std::vector<bool>& mask);

    // True when the fit converged. The model ends with the best coefficients
    // found (x), also when the trial limit ends the fit.
    bool ComputeUndistortParameters();

    void Linearize() override;
    double ComputeError() override;

    const std::vector<ZuLineSegment>& GetElements() const { return mElements; }

private:
    void StoreCoefficients(Vector& coefficients);

    std::vector<ZuLineSegment> mElements;
    ZuDistortPixelCamModel& model_;
    std::vector<bool> mask_;
};
