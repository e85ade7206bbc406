#pragma once

#include "ZuCameraModel.h"

#include <Eigen/Core>

#include <vector>

// Base of the metric (parametric) models: every pixel and Jacobian operation
// goes through the two laws on normalized coordinates. The laws are called
// from several threads by the distortion map, so they must not write.
class ZuDistortMetricCameraModel : public ZuCameraModel
{
public:
    ZuDistortMetricCameraModel(int identifierA, int identifierB, const Vector2i& resolution);

    Vector2d NormalizedToDistortedPixelWithJacobian(const Vector2d& normalized, bool& outside,
                                                    Matrix2d& jacobian) const override;
    Vector2d NormalizedToDistortedPixel(const Vector2d& normalized, bool& outside) const override;
    Vector2d DistortedPixelToNormalizedWithJacobian(const Vector2d& pixel, Matrix2d& jacobian) const override;
    Vector2d DistortedPixelToNormalized(const Vector2d& pixel) const override;

    // Sets the reciprocal coefficients (parameters 4 onwards), keeping the
    // current focal and centre.
    virtual void SetUndistortCoefficients(const std::vector<double>& coefficients) = 0;
    virtual Vector2d DistortNormalized(const Vector2d& undistorted) const = 0;
    virtual Vector2d UndistortNormalized(const Vector2d& distorted) const = 0;
    // 2 x (parameter count - 4); changes the reciprocal set while it runs.
    virtual Eigen::MatrixXd ComputeUndistortCoefficientJacobian(const Vector2d& point) = 0;
    virtual Matrix2d GetDistortPixelJacobian(const Vector2d& normalized) const;
    virtual Matrix2d GetUndistortPixelJacobian(const Vector2d& normalized) const;
    virtual Matrix2d GetDistortJacobian(const Vector2d& normalized) const;
    virtual Matrix2d GetUndistortJacobian(const Vector2d& normalized) const;

protected:
    // True when the pixel is not in [0, width) x [0, height).
    bool IsOutsideImage(const Vector2d& pixel) const;
};
