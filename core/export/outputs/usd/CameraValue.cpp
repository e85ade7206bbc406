#include "export/outputs/usd/CameraValue.h"

#include <cmath>
#include <numbers>

namespace zu::dlvo::exporter::usd
{

namespace
{

// Focal length and aperture are both in tenths of a scene unit; the units cancel but the operations are
// kept because they decide the last bit of the focal length.
constexpr double kFocalLengthUnit = 0.1;
constexpr double kApertureUnit = 0.1;

} // namespace

void CameraValue::SetPerspectiveFromAspectRatioAndFieldOfView(float aspectRatio, float fieldOfView,
                                                              FieldOfViewDirection direction,
                                                              float horizontalApertureMm)
{
    projection = Projection::Perspective;
    horizontalAperture = horizontalApertureMm;
    verticalAperture =
        static_cast<float>(double(horizontalApertureMm) / (aspectRatio != 0.0f ? double(aspectRatio) : 1.0));
    const float aperture =
        direction == FieldOfViewDirection::Horizontal ? horizontalAperture : verticalAperture;
    const float tangent =
        static_cast<float>(std::tan(0.5 * (double(fieldOfView) * std::numbers::pi / 180.0)));
    if (tangent == 0.0f)
    {
        focalLength = 50.0f;
        return;
    }
    focalLength =
        static_cast<float>(double(aperture) * kFocalLengthUnit / double(2.0f * tangent) / kApertureUnit);
}

} // namespace zu::dlvo::exporter::usd
