#pragma once

#include "export/views/LensModelJson.h"
#include "geometry/Camera.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zu::dlvo::view::json
{

// The lens sections of a track's frames. Building a camera model fits its reciprocal model, which costs
// far more than writing a frame, and a lens mostly holds still for many frames: a frame whose model inputs
// are bit for bit those of the section kept last gets that section again. Sections whose building logged
// an error (no model, or a model that could not be updated) are built again each time, so every frame
// still logs.
class LensModelSections
{
public:
    const std::optional<LensModelSection>& For(const utility::geometry::Camera& camera);

private:
    // Every value a camera model is built from (the model parameters but their transform, and the sensor
    // size), as bit patterns: -0.0 and 0.0 differ, and equal NaNs match.
    using Inputs = std::array<uint64_t, 41>;
    static Inputs InputsOf(const utility::geometry::Camera& camera);

    std::optional<Inputs> keptInputs_;
    std::optional<LensModelSection> section_;
};

} // namespace zu::dlvo::view::json
