/*
 * Produces a deterministic synthetic camera for any time in a recording. The seed fixes one random
 * phase per slot. Sinusoids of fixed periods built on those phases drive the pose and the lens
 * (focal, focus, f-stop). CameraAt builds the transform first, then FillOptics writes the frustum,
 * sensor sizes and lens-encoder readings, and then FillLensModel copies the encoder values and the
 * transform into the lens-model parameters. That order is required, because FillLensModel reads
 * what the earlier steps wrote.
 */
#include "CameraRig.h"

#include "LensParameters.h"

#include <algorithm>
#include <array>

#include <cmath>
#include <numbers>
#include <random>

namespace zu::recwriter
{

namespace
{

// These ranges only normalise encoder readings to 0..1. LensAt keeps focal in 20..60 mm, focus in
// 1.5..4.5 m and f-stop in 2.75..2.85, all inside them.
constexpr double kMinFocalMm = 18.0;
constexpr double kMaxFocalMm = 80.0;
constexpr double kMinFocusMetres = 0.5;
constexpr double kMaxFocusMetres = 20.0;
constexpr double kMinFStop = 1.4;
constexpr double kMaxFStop = 22.0;
constexpr double kDegrees = std::numbers::pi / 180.0;

// A slow oscillation of the given period, shifted by the take's phase.
double Wave(double seconds, double period, double phase)
{
    // The result stays within -1..1. The period is in seconds and the phase in radians.
    return std::sin(2.0 * std::numbers::pi * seconds / period + phase);
}

double Normalize(double value, double low, double high)
{
    // This maps low to 0 and high to 1; a focal of 40 mm gives (40 - 18) / 62, about 0.355.
    return (value - low) / (high - low);
}

// Rows of the rotation yaw (about y), then pitch (about x), then roll (about z).
void Rotation(double yaw, double pitch, double roll, double (&rows)[3][3])
{
    const double cy = std::cos(yaw), sy = std::sin(yaw);
    const double cp = std::cos(pitch), sp = std::sin(pitch);
    const double cr = std::cos(roll), sr = std::sin(roll);
    // The entries are those of Ry(yaw) * Rx(pitch) * Rz(roll).
    rows[0][0] = cy * cr + sy * sp * sr;
    rows[0][1] = -cy * sr + sy * sp * cr;
    rows[0][2] = sy * cp;
    rows[1][0] = cp * sr;
    rows[1][1] = cp * cr;
    rows[1][2] = -sp;
    rows[2][0] = -sy * cr + cy * sp * sr;
    rows[2][1] = sy * sr + cy * sp * cr;
    rows[2][2] = cy * cp;
}

} // namespace

CameraRig::CameraRig(uint64_t seed, int32_t distortionType) : distortionType_(distortionType)
{
    // The same seed always yields the same phases, and so the same sequence of cameras.
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> phase(0.0, 2.0 * std::numbers::pi);
    for (double& p : phases_)
    {
        p = phase(random);
    }
}

CameraRig::Pose CameraRig::PoseAt(double seconds) const
{
    Pose pose{};
    // Position x swings within ±2, height within 1.3..1.9 and z within -5.5..-2.5. Yaw stays
    // within ±25°, pitch within ±6° and roll within ±1°.
    pose.position[0] = 2.0 * Wave(seconds, 40.0, phases_[0]);
    pose.position[1] = 1.6 + 0.3 * Wave(seconds, 17.0, phases_[1]);
    pose.position[2] = -4.0 + 1.5 * Wave(seconds, 53.0, phases_[2]);
    pose.yaw = 25.0 * kDegrees * Wave(seconds, 30.0, phases_[3]);
    pose.pitch = 6.0 * kDegrees * Wave(seconds, 23.0, phases_[4]);
    pose.roll = 1.0 * kDegrees * Wave(seconds, 11.0, phases_[5]);
    return pose;
}

CameraRig::Lens CameraRig::LensAt(double seconds) const
{
    Lens lens{};
    lens.focalMm = 40.0 + 20.0 * Wave(seconds, 60.0, phases_[6]);
    lens.focusMetres = 3.0 + 1.5 * Wave(seconds, 19.0, phases_[7]);
    lens.fStop = 2.8 + 0.05 * Wave(seconds, 90.0, phases_[0]);
    return lens;
}

void CameraRig::FillOptics(utility::geometry::Camera& camera, const Lens& lens) const
{
    utility::geometry::Optical& optical = camera.optical;
    // The frustum at unit distance of a centred lens of this focal length.
    const double halfWidth = kSensorWidthMm / (2.0 * lens.focalMm);
    const double halfHeight = kSensorHeightMm / (2.0 * lens.focalMm);
    optical.left = -halfWidth;
    optical.right = halfWidth;
    optical.top = -halfHeight;
    optical.bottom = halfHeight;
    for (double(*pair)[2] :
         {&optical.sensorSizeInMM, &optical.retargetSensorSizeA, &optical.retargetSensorSizeB})
    {
        (*pair)[0] = kSensorWidthMm;
        (*pair)[1] = kSensorHeightMm;
    }
    optical.projectionCenterInNDC[0] = 0.5;
    optical.projectionCenterInNDC[1] = 0.5;

    utility::geometry::LensEncoder& encoder = camera.lensEncoder;
    // Each reading is {normalized, mapped}. FillLensModel reads both parts back, so this must run
    // first.
    encoder.zoom = {Normalize(lens.focalMm, kMinFocalMm, kMaxFocalMm), lens.focalMm};
    encoder.focus = {Normalize(lens.focusMetres, kMinFocusMetres, kMaxFocusMetres), lens.focusMetres};
    encoder.iris = {Normalize(lens.fStop, kMinFStop, kMaxFStop), lens.fStop};
}

void CameraRig::FillLensModel(utility::geometry::Camera& camera, const Lens& lens) const
{
    utility::geometry::ZuCameraModelParams& model = camera.modelParams;
    model.distortionType = distortionType_;
    model.resolution = {kImageWidth, kImageHeight};
    // A mild distortion that grows at the wide end, in the layout of the lens-model type.
    const double wideness = 1.0 - camera.lensEncoder.zoom.normalized;
    const std::array<double, 16> parameters = LensParameters(distortionType_, lens.focalMm, wideness);
    // All 16 values are copied from the front of model.parameters, which must hold at least 16.
    std::copy(parameters.begin(), parameters.end(), model.parameters.begin());
    const Eigen::Vector2d sensorMetres(kSensorWidthMm / 1000.0, kSensorHeightMm / 1000.0);
    model.sizePairs = {
        sensorMetres, sensorMetres, Eigen::Vector2d::Zero(), sensorMetres, Eigen::Vector2d::Zero(),
        sensorMetres};
    const auto& encoder = camera.lensEncoder;
    model.lensValues = {encoder.zoom.mappedValue, encoder.zoom.normalized,  encoder.focus.mappedValue,
                        encoder.focus.normalized, encoder.iris.mappedValue, encoder.iris.normalized};
    // The transform is copied from the camera, so CameraAt must set translation and rotation
    // before calling this.
    model.transform = camera.transform;
}

utility::geometry::Camera CameraRig::CameraAt(double seconds) const
{
    utility::geometry::Camera camera;
    const Pose pose = PoseAt(seconds);
    for (int i = 0; i < 3; ++i)
    {
        camera.transform.translation[i] = pose.position[i];
    }
    Rotation(pose.yaw, pose.pitch, pose.roll, camera.transform.rotation);
    const Lens lens = LensAt(seconds);
    FillOptics(camera, lens);
    FillLensModel(camera, lens);
    return camera;
}

} // namespace zu::recwriter
