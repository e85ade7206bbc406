#pragma once

#include "ZuCameraModel/ZuDistortMetricCameraModel.h"
#include "ZuLevenbergMarquardt.h"

#include <Eigen/Core>

#include <vector>

// Fits the reciprocal (undistortion) coefficients of a metric model so that
// undistorting a distorted grid point gives the grid point back. Lives for one
// fit; it borrows the model and rewrites its reciprocal coefficients on every
// evaluation, so nobody else may use the model meanwhile.
class ZucDistortMetricReciprocalCalibrator : public ZuLevenbergMarquardt<-1, double>
{
public:
    // A grid point after and before distortion, both normalized.
    struct GridPair
    {
        Eigen::Vector2d distorted;
        Eigen::Vector2d undistorted;
    };

    explicit ZucDistortMetricReciprocalCalibrator(ZuDistortMetricCameraModel& model);
    ~ZucDistortMetricReciprocalCalibrator() override;

    // The model ends with the fitted coefficients whatever the outcome.
    void ComputeReciprocal(const std::vector<double>& start);
    // RMS pixel error over the grid with the coefficients x; 0 without pairs.
    double ComputePixelError();

    void Linearize() override;
    double ComputeError() override;

    const std::vector<GridPair>& GetPairs() const { return pairs_; }

private:
    void CollectGridPairs();
    // The grid points whose relative position lies within [lo, hi].
    void AppendGridPairsWithin(const Eigen::Vector2d& lo, const Eigen::Vector2d& hi);
    void StoreCoefficients(const Vector& coefficients);
    double SumSquaredPixelResiduals() const;
    void Report(double pixelError) const;

    std::vector<GridPair> pairs_;
    ZuDistortMetricCameraModel& model_;
};
