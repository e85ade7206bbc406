#pragma once

#include "geometry/Camera.h"

#include <cstdint>

namespace zu::recwriter
{

// A crane-mounted camera with a zoom lens, moving smoothly: slow drifts of position and orientation,
// a zoom that breathes between its ends, focus pulls and a nearly constant iris. Each phase set gives
// the motion of one take.
class CameraRig
{
public:
    CameraRig(uint64_t seed, int32_t distortionType);

    // The camera sample at the given time of the take.
    utility::geometry::Camera CameraAt(double seconds) const;

    static constexpr double kSensorWidthMm = 36.0;
    static constexpr double kSensorHeightMm = 24.0;
    static constexpr int kImageWidth = 1920;
    static constexpr int kImageHeight = 1080;

private:
    struct Pose
    {
        double position[3];
        double yaw;
        double pitch;
        double roll;
    };
    struct Lens
    {
        double focalMm;
        double focusMetres;
        double fStop;
    };

    Pose PoseAt(double seconds) const;
    Lens LensAt(double seconds) const;
    void FillOptics(utility::geometry::Camera& camera, const Lens& lens) const;
    void FillLensModel(utility::geometry::Camera& camera, const Lens& lens) const;

    double phases_[8];
    int32_t distortionType_;
};

} // namespace zu::recwriter
