#pragma once

#include "export/outputs/usd/Matrix4d.h"
#include "export/outputs/usd/UsdValue.h"

#include <vector>

namespace zu::dlvo::exporter::usd
{

// A camera as USD's GfCamera holds it: apertures and focal length in millimetres (tenths of the scene
// unit in USD terms), a transform and the clipping values.
struct CameraValue
{
    enum class Projection
    {
        Perspective,
        Orthographic,
    };
    enum class FieldOfViewDirection
    {
        Horizontal,
        Vertical,
    };

    Matrix4d transform;
    Projection projection = Projection::Perspective;
    float horizontalAperture = 20.955f;
    float verticalAperture = 15.2908f;
    float horizontalApertureOffset = 0.0f;
    float verticalApertureOffset = 0.0f;
    float focalLength = 50.0f;
    Float2 clippingRange = {1.0f, 1000000.0f};
    Float4Array clippingPlanes;
    float fStop = 0.0f;
    float focusDistance = 0.0f;

    // Sets a perspective projection with the given horizontal aperture; the vertical aperture becomes
    // horizontalAperture / aspectRatio (an aspect of 0 counts as 1) and the focal length is the one
    // that gives fieldOfView (degrees) across the aperture of `direction`. A field of view whose
    // half-angle tangent is 0 gives the focal length 50. Single precision, as USD computes it.
    void SetPerspectiveFromAspectRatioAndFieldOfView(float aspectRatio, float fieldOfView,
                                                     FieldOfViewDirection direction,
                                                     float horizontalAperture);
};

} // namespace zu::dlvo::exporter::usd
