#pragma once

#include "export/views/CameraJsonRecord.h"
#include "export/views/LensModelJson.h"
#include "export/views/WorkerOutputCapture.h"
#include "geometry/Camera.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zu::dlvo::view::json
{

// The lens sections of a track's frames. Building a camera model fits its reciprocal model, which costs
// far more than writing a frame, and a lens mostly holds still for many frames: a frame whose model inputs
// are bit for bit those of the section kept last gets that section again. Sections whose building logged
// an error (no model, or a model that could not be updated) are built again each time, so every frame
// still logs.
//
// Given the track's records, the sections of a moving lens are built ahead, a batch of frames at a time
// on TBB's workers, and handed out as For reaches each record's camera in order: the result, and the log
// lines of each building (replayed on the calling thread when its frame is reached), are those of building
// them one after the other.
class LensModelSections
{
public:
    LensModelSections() = default;
    explicit LensModelSections(std::span<const CameraJsonRecord> records);

    const std::optional<LensModelSection>& For(const utility::geometry::Camera& camera);

private:
    // Every value a camera model is built from (the model parameters but their transform, and the sensor
    // size), as bit patterns: -0.0 and 0.0 differ, and equal NaNs match.
    using Inputs = std::array<uint64_t, 41>;
    static Inputs InputsOf(const utility::geometry::Camera& camera);

    // A section built ahead, with what its building logged.
    struct Prepared
    {
        bool built = false;
        std::optional<LensModelSection> section;
        WorkerOutput output;
    };

    // The section built ahead for this camera, when it is the next record's; nothing otherwise.
    std::optional<Prepared> TakePrepared(const utility::geometry::Camera& camera);
    void PrepareBatch(std::size_t first);

    std::optional<Inputs> keptInputs_;
    std::optional<LensModelSection> section_;

    std::span<const CameraJsonRecord> records_;
    std::size_t next_ = 0;
    std::size_t batchFirst_ = 0;
    std::vector<Prepared> batch_;
};

} // namespace zu::dlvo::view::json
