/*
 * Centres a camera's frustum on its optical axis from the sensor size and the first lens
 * parameter, optionally rescaling the focal length first, and compares whole cameras part by part.
 * The scaled overload rewrites the first two lens parameters, then delegates to the unscaled one,
 * which overwrites the projection centre and all four edges.
 */
#include "geometry/Camera.h"

#include "log/Log.h"

namespace zu::utility::geometry
{

namespace
{

constexpr const char* kMakeSymmetricContext = "Camera::MakeSymmetric";

bool HasSensorSize(const Optical& optical)
{
    return optical.sensorSizeInMM[0] > 0.0 && optical.sensorSizeInMM[1] > 0.0;
}

void LogMissingSensorSize()
{
    log::Log(log::Level::Error, kMakeSymmetricContext,
             "Cannot make the frustum symmetric as the sensor size is 0");
}

} // namespace

void Camera::MakeSymmetric()
{
    if (!HasSensorSize(optical))
    {
        LogMissingSensorSize();
        return;
    }
    const double width = optical.sensorSizeInMM[0];
    const double height = optical.sensorSizeInMM[1];
    double focal = width * modelParams.parameters[0];
    // The negated test also sends a negative or NaN product to the estimate, which keeps the
    // current frustum width: right - left = 1 on a 36 mm sensor gives focal 36 and halfWidth 0.5.
    if (!(focal > 0.0))
    {
        log::Log(log::Level::Warning, kMakeSymmetricContext,
                 "The lens' focal length is 0. It will be estimated from the frustum data");
        focal = width / (optical.right - optical.left);
    }
    optical.projectionCenterInNDC[0] = 0.5;
    optical.projectionCenterInNDC[1] = 0.5;
    // Example: 36 x 24 sensor, parameter 1: focal 36, edges ±0.5 and ±0.333, bottom positive, top
    // negative.
    const double halfWidth = width / (2.0 * focal);
    optical.right = halfWidth;
    optical.left = -halfWidth;
    const double halfHeight = halfWidth * height / width;
    optical.bottom = halfHeight;
    optical.top = -halfHeight;
}

void Camera::MakeSymmetric(double scale)
{
    if (!HasSensorSize(optical))
    {
        LogMissingSensorSize();
        return;
    }
    if (scale > 0.0)
    {
        const double width = optical.sensorSizeInMM[0];
        const double height = optical.sensorSizeInMM[1];
        // Example: 36 x 24 sensor, parameter 1, scale 2: focal 18, parameters 0.5 and 0.75,
        // frustum widened to ±1.
        const double focal = width * modelParams.parameters[0] / scale;
        modelParams.parameters[0] = focal / width;
        modelParams.parameters[1] = focal / height;
    }
    MakeSymmetric();
}

bool operator==(const Camera& left, const Camera& right)
{
    return left.transform == right.transform && left.optical == right.optical &&
           left.lensEncoder == right.lensEncoder && left.modelParams == right.modelParams;
}

} // namespace zu::utility::geometry
