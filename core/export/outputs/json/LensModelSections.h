#pragma once

#include "export/WorkerOutputCapture.h"
#include "export/outputs/json/CameraJsonRecord.h"
#include "export/outputs/json/LensModelJson.h"
#include "geometry/Camera.h"
#include "optics/ReciprocalFitCache.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace zu::dlvo::exporter::json
{

// The lens sections of a track's frames. Building a camera model fits its reciprocal model, which costs
// far more than writing a frame, and a lens mostly holds still for many frames: a frame whose model inputs
// are bit for bit those of the section kept last gets that section again. Sections whose building logged
// an error (no model, or a model that could not be updated) are built again each time, so every frame
// still logs. Given a cache of fits, every model is fitted through it.
//
// Given the next records of the track (all of them, or one block after the other), the sections of a
// moving lens are built ahead, a batch of frames at a time on TBB's workers, and handed out as For reaches
// each record's camera in order: the result, and the log lines of each building (replayed on the calling
// thread when its frame is reached), are those of building them one after the other.
class LensModelSections
{
public:
    explicit LensModelSections(optics::ReciprocalFitCache* fits = nullptr) : fits_(fits) {}
    explicit LensModelSections(std::span<const CameraJsonRecord> records,
                               optics::ReciprocalFitCache* fits = nullptr);

    // The records For is asked for next, in their order; they must live until For has reached the last
    // of them or BuildAhead is given the next ones.
    void BuildAhead(std::span<const CameraJsonRecord> records);

    const std::optional<LensModelSection>& For(const utility::geometry::Camera& camera);

private:
    using Inputs = optics::ReciprocalFitCache::Key;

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

    optics::ReciprocalFitCache* fits_ = nullptr;
    std::optional<Inputs> keptInputs_;
    std::optional<LensModelSection> section_;

    std::span<const CameraJsonRecord> records_;
    std::size_t next_ = 0;
    std::size_t batchFirst_ = 0;
    std::vector<Prepared> batch_;
};

} // namespace zu::dlvo::exporter::json
