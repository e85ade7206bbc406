#pragma once

#include "export/outputs/usd/UsdStage.h"
#include "export/outputs/usd/UsdValue.h"

#include <array>
#include <cstddef>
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

// The camera schema on one prim: reads and authors the camera attributes at a time code.
class CameraSchema
{
public:
    explicit CameraSchema(PrimSpec& prim) : prim_(&prim) {}

    PrimSpec& GetPrim() const { return *prim_; }

    // The camera at `time`. Each value is the attribute's sample at `time`, else the last sample
    // before it, else its first sample; an attribute without samples gives the schema's fallback
    // (identity transform, focal length 50, apertures 20.955 x 15.2908, clipping (1, 1e6), ...).
    CameraValue GetCamera(double time) const;

    // Authors every camera attribute at `time`: xformOpOrder ["xformOp:transform"] (uniform), the
    // transform (times the inverse of the identity parent transform, as USD does), projection,
    // apertures and offsets, focal length, clipping range and planes, fStop and focus distance.
    void SetFromCamera(const CameraValue& camera, double time);

    // Room for `count` samples in each attribute SetFromCamera authors, made when they are (a schema that
    // never authors adds no attribute).
    void ReserveSamples(std::size_t count);

private:
    // The attributes SetFromCamera authors, in its order, found once and kept while the prim's attribute
    // list stays where and as long as it was (a stage keyed frame after frame looks up no name per frame).
    static constexpr std::size_t kAuthoredCount = 12;
    std::array<Attribute*, kAuthoredCount>& AuthoredAttributes();

    PrimSpec* prim_;
    std::array<Attribute*, kAuthoredCount> authored_{};
    const Attribute* authoredData_ = nullptr;
    std::size_t authoredSize_ = 0;
    std::size_t reservedSamples_ = 0;
};

// Reads the camera of one prim at time after time, in ascending order: the same values as
// CameraSchema::GetCamera at each time, with each attribute found once and its samples walked forward
// instead of searched per time. The prim must not change while the cursor is used.
class CameraSampleCursor
{
public:
    explicit CameraSampleCursor(const PrimSpec& prim);

    // `time` must not be below the time of the previous call.
    CameraValue CameraAt(double time);

private:
    struct Track
    {
        const Attribute* attribute = nullptr;
        // The index of the first sample after the last time asked for.
        std::size_t next = 0;
    };
    static constexpr std::size_t kTrackCount = 11;

    // Sets `target` to the attribute's value at `time` when that is a T (its sample there, else the last
    // one before, else its first one, else its default).
    template <typename T>
    void Read(Track& track, double time, T& target) const;

    std::array<Track, kTrackCount> tracks_;
};

} // namespace zu::dlvo::exporter::usd
