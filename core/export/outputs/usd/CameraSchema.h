#pragma once

#include "export/outputs/usd/CameraValue.h"
#include "export/outputs/usd/UsdPrimSpec.h"

#include <array>
#include <cstddef>

namespace zu::dlvo::exporter::usd
{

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

} // namespace zu::dlvo::exporter::usd
