#pragma once

#include "ZuCameraModel/ZuCalibCameraModel.h"

#include <memory>

// Metric models for tests of the shared machinery. Neither is closed-form, so
// both run the reciprocal fit when a sample is added.

// Distortion and undistortion are the identity; parameters: focal, centre, nodal point.
class ZuTestIdentityModel : public ZuCalibCameraModel<5>
{
public:
    explicit ZuTestIdentityModel(const Vector2i& resolution = Vector2i(1920, 1080))
        : ZuCalibCameraModel<5>(1, 2, resolution, {1.0, 1.5, 0.5, 0.5, 0.0})
    {
        parameterTable_ = &Table();
        current_ = defaults_;
        reciprocal_ = defaults_;
        Refresh();
    }

    std::shared_ptr<ZuCameraModel> Clone() const override
    {
        return std::make_shared<ZuTestIdentityModel>(*this);
    }
    bool IsClosedForm() const override { return false; }
    Vector2d DistortNormalized(const Vector2d& p) const override { return p; }
    Vector2d UndistortNormalized(const Vector2d& q) const override { return q; }

    static const ZuParameterTable& Table()
    {
        static const ZuParameterTable table{{"H Focal", "h"},
                                            {"V Focal", "v"},
                                            {"H Image Center", "hc"},
                                            {"V Image Center", "vc"},
                                            {"Nodal Point", "Nodal point of the lens"}};
        return table;
    }
};

// Radial polynomial (k1, k2) with a reciprocal polynomial of the same form;
// the Prepare operations copy the coefficients into their evaluation form.
class ZuTestRadialModel : public ZuCalibCameraModel<7>
{
public:
    explicit ZuTestRadialModel(double k1 = 0.0, double k2 = 0.0,
                               const Vector2i& resolution = Vector2i(1920, 1080))
        : ZuCalibCameraModel<7>(0, 0, resolution, {0.9, 0.9 * 1920.0 / 1080.0, 0.5, 0.5, k1, k2, 0.0})
    {
        current_ = defaults_;
        reciprocal_ = defaults_;
        Refresh();
    }

    std::shared_ptr<ZuCameraModel> Clone() const override
    {
        return std::make_shared<ZuTestRadialModel>(*this);
    }
    bool IsClosedForm() const override { return false; }
    void PrepareDistortCoefficients() override { distort_ = {current_[4], current_[5]}; }
    void PrepareUndistortCoefficients() override { undistort_ = {reciprocal_[4], reciprocal_[5]}; }

    Vector2d DistortNormalized(const Vector2d& p) const override { return Radial(p, distort_); }
    Vector2d UndistortNormalized(const Vector2d& q) const override { return Radial(q, undistort_); }

private:
    static Vector2d Radial(const Vector2d& p, const std::array<double, 2>& k)
    {
        const double r2 = p.squaredNorm();
        return (1.0 + k[0] * r2 + k[1] * r2 * r2) * p;
    }

    std::array<double, 2> distort_{};
    std::array<double, 2> undistort_{};
};
