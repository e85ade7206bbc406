#pragma once

#include "ZuCameraModel.h"
#include "ZuMapLoops.h"
#include "ZuRadialBasisFunction.h"

#include <Eigen/Core>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Base of the pixel-table lens models: focal and centre as four plain
// parameters, and two polynomials (one distorts, one undistorts) with their
// own coefficient lists. The polynomials work on radius-normalized sensor
// coordinates: metres on the sensor from the optical centre divided by half
// the reference sensor diagonal. Pixels follow the pixel-centre convention,
// pixel = relative * resolution - 0.5.
class ZuDistortPixelCamModel : public ZuCameraModel
{
public:
    // Largest magnitude the coefficient setters store. The polynomials work on
    // radii up to 1 (half the reference diagonal), where a coefficient of 0.5
    // already moves a corner by half that radius: the limit keeps the trial
    // steps of a fit among lenses that exist.
    static constexpr double kCoefficientLimit = 0.5;

    // One calibration sample; its coefficients always hold C values.
    struct Sample
    {
        Vector2d focal = Vector2d(1.0, 1.0);
        Vector2d centre = Vector2d(0.5, 0.5);
        Eigen::VectorXd coefficients;
        double keyX = 0.0;
        double keyY = 0.0;
        double extra = 0.0;
    };
    // Ordered by key X, then key Y.
    using SampleMap = std::map<std::pair<double, double>, Sample>;

    ZuDistortPixelCamModel(int identifierA, int identifierB, const Vector2i& resolution);

    bool IsEmpty() const override;
    void SetReferenceSensorSize(const Vector2d& metres) override;
    Vector2d GetFocalLengthMm() const override;
    Vector2d RelativeToMm(const Vector2d& relative) const override;
    Vector2d MmToRelative(const Vector2d& mm) const override;
    Vector2d GetFieldOfView() const override;
    Vector2d NormalizedToDistortedPixelWithJacobian(const Vector2d& normalized, bool& outside,
                                                    Matrix2d& jacobian) const override;
    Vector2d NormalizedToDistortedPixel(const Vector2d& normalized, bool& outside) const override;
    Vector2d DistortedPixelToNormalizedWithJacobian(const Vector2d& pixel, Matrix2d& jacobian) const override;
    Vector2d DistortedPixelToNormalized(const Vector2d& pixel) const override;
    Vector2d RelativeToUndistortedNormalized(const Vector2d& relative) const override;
    Vector2d UndistortedNormalizedToRelative(const Vector2d& normalized, bool& outside) const override;
    Vector2d RelativeToNormalized(const Vector2d& relative) const override;
    Vector2d NormalizedToRelative(const Vector2d& normalized, bool& outside) const override;
    void RestoreDefaultParameters() override;
    void ClearSamples() override;
    bool RemoveSample(double keyX, double keyY) override;
    int FindSample(double keyX, double keyY) const override;
    std::size_t GetSampleCount() const override;
    bool GetSample(std::size_t index, double& keyX, double& keyY, double& extra,
                   std::vector<double>& parameters) const override;
    int CopyParameters(double* out, int n) const override;
    int GetParameterCount() const override;
    std::string GetParameterName(int i) const override;
    std::string GetParameterDescription(int i) const override;
    std::vector<Vector3d> GetParameterSamples(std::size_t i) override;
    std::vector<Vector3d> GetParameterTriangles(std::size_t i) override;
    bool AddSample(const std::vector<double>& parameters, const double& keyX, const double& keyY,
                   const double& extra) override;
    std::vector<double> GetDistortParameters() const override;
    std::vector<double> GetUndistortParameters() const override;
    Eigen::MatrixXd ComputeParameterJacobian(const Vector2d& normalized, const std::vector<bool>& mask,
                                             bool keepAspect) override;
    void SetDistortParameters(const std::vector<double>& parameters) override;
    bool EvaluateAtLensKey(const double& keyX, const double& keyY) override;
    void UpdatePixelIntrinsics() override;
    void ComputeReciprocal() override;
    void RestoreUndistortParameters(const std::vector<double>& parameters) override;

    // C, the number of polynomial coefficients of the model.
    virtual int GetCoefficientCount() const = 0;
    // Limits the first min(size, C) entries to [-kCoefficientLimit, kCoefficientLimit];
    // models may start later.
    virtual void ClampCoefficients(Eigen::VectorXd& coefficients) const;
    // Both laws only read the prepared blocks: the distortion map calls them
    // from several threads.
    virtual Vector2d ApplyUndistortPolynomial(const Vector2d& sensorNormalized) const = 0;
    virtual Vector2d ApplyDistortPolynomial(const Vector2d& sensorNormalized) const = 0;

    // Lists shorter than C change nothing; longer ones keep their first C values.
    void SetDistortCoefficients(const Eigen::VectorXd& coefficients);
    void SetUndistortCoefficients(const Eigen::VectorXd& coefficients);
    Eigen::VectorXd GetDistortCoefficients() const { return distortCoefficients_; }
    Eigen::VectorXd GetUndistortCoefficients() const { return undistortCoefficients_; }
    Eigen::VectorXd GetDefaultCoefficients() const { return defaultCoefficients_; }
    Vector2d GetCentre() const { return centre_; }
    double GetNormalisationRadius() const { return normalisationRadius_; }

    // 2 x C central differences of a law in its coefficients; the model's
    // coefficients are exactly as before afterwards.
    Eigen::MatrixXd ComputeDistortCoefficientJacobian(const Vector2d& sensorNormalized);
    Eigen::MatrixXd ComputeUndistortCoefficientJacobian(const Vector2d& sensorNormalized);
    // ComputeUndistortCoefficientJacobian at every point at once: rows 2i and 2i + 1 of rows (2 x points,
    // C columns) are its rows at points[i]. Each perturbed coefficient list is set and prepared once for
    // all the points, so the values are those of the point-by-point form.
    using JacobianRows = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
    void ComputeUndistortCoefficientJacobianRows(const std::vector<Vector2d>& points, JacobianRows& rows);

    // The laws without the pinhole step.
    Vector2d DistortPixel(const Vector2d& pixel) const;
    Vector2d UndistortPixel(const Vector2d& pixel) const;
    Vector2d DistortRelative(const Vector2d& relative) const;
    Vector2d UndistortRelative(const Vector2d& relative) const;

    Vector2d PixelToSensorNormalized(const Vector2d& pixel) const;
    Vector2d SensorNormalizedToPixel(const Vector2d& sensorNormalized) const;
    Vector2d RelativeToSensorNormalized(const Vector2d& relative) const;
    Vector2d SensorNormalizedToRelative(const Vector2d& sensorNormalized) const;
    Vector2d PixelToRelative(const Vector2d& pixel) const;
    Vector2d RelativeToPixel(const Vector2d& relative) const;

    bool UpdateNormalisationRadius();
    // Vectors shorter than C + 4 change nothing.
    void SetDistortParametersAndReciprocal(const std::vector<double>& parameters);
    Sample GetCurrentSampleRecord() const;
    bool HasSamples() const { return !samples_.empty(); }
    const SampleMap& GetSampleMap() const { return samples_; }

protected:
    // The map loops of a pixel-table model with its polynomial inlined: the
    // conversions of RelativeToUndistortedNormalized and
    // UndistortedNormalizedToRelative, step for step.
    template <class Polynomial>
    void PixelDistortionRows(const ZuMapRows& rows, const Polynomial& undistort) const
    {
        const MapConstants c = GetMapConstants();
        ZuRunMapRows(
            rows,
            [&](double u)
            { return c.RelativeToSensorNormalizedX(c.PixelToRelativeX(c.RelativeToPixelX(u))); },
            [&](double v)
            { return c.RelativeToSensorNormalizedY(c.PixelToRelativeY(c.RelativeToPixelY(v))); },
            [&](double sensorX, double sensorY, float* out)
            {
                const Vector2d q = undistort(Vector2d(sensorX, sensorY));
                const double pixelX = c.RelativeToPixelX(c.SensorNormalizedToRelativeX(q.x()));
                const double pixelY = c.RelativeToPixelY(c.SensorNormalizedToRelativeY(q.y()));
                const double normalizedX = (pixelX - c.centrePxX) * c.inverseFocalPxX;
                const double normalizedY = (pixelY - c.centrePxY) * c.inverseFocalPxY;
                out[0] = static_cast<float>(normalizedX * c.scaleX + c.offsetX);
                out[1] = static_cast<float>(normalizedY * c.scaleY + c.offsetY);
            });
    }

    template <class Polynomial>
    void PixelUndistortionRows(const ZuMapRows& rows, const Polynomial& distort) const
    {
        const MapConstants c = GetMapConstants();
        ZuRunMapRows(
            rows,
            [&](double u)
            {
                const double normalizedX = (u - c.offsetX) / c.scaleX;
                return c.RelativeToSensorNormalizedX(
                    c.PixelToRelativeX(c.focalPxX * normalizedX + c.centrePxX));
            },
            [&](double v)
            {
                const double normalizedY = (v - c.offsetY) / c.scaleY;
                return c.RelativeToSensorNormalizedY(
                    c.PixelToRelativeY(c.focalPxY * normalizedY + c.centrePxY));
            },
            [&](double sensorX, double sensorY, float* out)
            {
                const Vector2d q = distort(Vector2d(sensorX, sensorY));
                out[0] = static_cast<float>(
                    c.PixelToRelativeX(c.RelativeToPixelX(c.SensorNormalizedToRelativeX(q.x()))));
                out[1] = static_cast<float>(
                    c.PixelToRelativeY(c.RelativeToPixelY(c.SensorNormalizedToRelativeY(q.y()))));
            });
    }

    // Called by a model's constructor once C is known.
    void SetDefaultCoefficients(const Eigen::VectorXd& defaults);
    // The lists the Prepare operations read; each holds C values.
    const Eigen::VectorXd& DistortCoefficientList() const { return distortCoefficients_; }
    const Eigen::VectorXd& UndistortCoefficientList() const { return undistortCoefficients_; }
    // Limits entries first .. min(size, C) - 1 to [-kCoefficientLimit, kCoefficientLimit].
    void ClampCoefficientsFrom(Eigen::VectorXd& coefficients, Eigen::Index first) const;

private:
    using Interpolations = std::vector<Zu2DFunctionInterpolation>;

    // The model's values that the map loops read, copied once per block of
    // rows, with the per-axis steps of the pixel, relative and sensor
    // conversions in the order of those conversions.
    struct MapConstants
    {
        double resolutionX, resolutionY, centreX, centreY, sensorX, sensorY, radius;
        double centrePxX, centrePxY, focalPxX, focalPxY, inverseFocalPxX, inverseFocalPxY;
        double scaleX, scaleY, offsetX, offsetY;

        double RelativeToPixelX(double r) const { return r * resolutionX - 0.5; }
        double RelativeToPixelY(double r) const { return r * resolutionY - 0.5; }
        double PixelToRelativeX(double p) const { return (p + 0.5) / resolutionX; }
        double PixelToRelativeY(double p) const { return (p + 0.5) / resolutionY; }
        double RelativeToSensorNormalizedX(double r) const { return (r - centreX) * sensorX / radius; }
        double RelativeToSensorNormalizedY(double r) const { return (r - centreY) * sensorY / radius; }
        double SensorNormalizedToRelativeX(double s) const { return s * radius / sensorX + centreX; }
        double SensorNormalizedToRelativeY(double s) const { return s * radius / sensorY + centreY; }
    };

    MapConstants GetMapConstants() const
    {
        return {resolution_.x(),     resolution_.y(),  centre_.x(),          centre_.y(),
                sensorSize_.x(),     sensorSize_.y(),  normalisationRadius_, centrePx_.x(),
                centrePx_.y(),       focalPx_.x(),     focalPx_.y(),         inverseFocalPx_.x(),
                inverseFocalPx_.y(), windowScale_.x(), windowScale_.y(),     windowOffset_.x(),
                windowOffset_.y()};
    }

    std::size_t ParameterCount() const;
    bool IsParameterIndex(int i) const;
    bool IsOutsideImage(const Vector2d& pixel) const;
    void ResetInterpolations();
    void BuildInterpolations();
    void TrainInterpolations(Interpolations& interpolations, const SampleMap& samples);
    void ApplyParameterVector(const std::vector<double>& parameters);
    void RestoreDefaultsAfterLastSample();
    // The distorted pixel of the point with parameter k moved by step (and,
    // keeping the aspect, the vertical focal following the horizontal one);
    // nothing when it falls outside the image.
    std::optional<Vector2d> PixelWithPerturbedParameter(const Vector2d& normalized,
                                                        const std::vector<double>& saved, std::size_t k,
                                                        double step, bool keepAspect);
    static Eigen::VectorXd WithCoefficientMoved(const Eigen::VectorXd& coefficients, Eigen::Index k,
                                                double step);

    Vector2d focal_ = Vector2d(1.0, 1.0);
    Vector2d centre_ = Vector2d(0.5, 0.5);
    Eigen::VectorXd defaultCoefficients_;
    Eigen::VectorXd undistortCoefficients_;
    SampleMap reciprocalSamples_;
    Interpolations reciprocalInterpolations_;
    Eigen::VectorXd distortCoefficients_;
    SampleMap samples_;
    Interpolations interpolations_;
    bool interpolationBuilt_ = false;
    // The triangulation of the last trained sample keys: retargeting re-adds the samples at the same keys.
    std::shared_ptr<const Zu2DKeyTriangulation> keyTriangulation_;
    double normalisationRadius_ = 0.0;
    // Storage of ComputeUndistortCoefficientJacobianRows, kept for the next call of a fit.
    Eigen::VectorXd savedCoefficients_;
    Eigen::VectorXd movedCoefficients_;
    std::vector<Vector2d> upperValues_;
};
