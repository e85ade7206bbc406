#pragma once

#include "geometry/Camera.h"
#include "json/JsonStreamWriter.h"

#include <map>
#include <optional>
#include <string>

namespace zu::optics
{
class ReciprocalFitCache;
}

namespace zu::dlvo::exporter::json
{

// The "lensModel" value of a camera as it is written: its type name, the intrinsic parameters, and the
// distortion and undistortion parameters, each in byte-wise name order.
struct LensModelSection
{
    std::string type;
    std::map<std::string, double> intrinsic;
    std::map<std::string, double> distort;
    std::map<std::string, double> undistort;
    // The model had a distortion type it could be updated for (else it logged that it could not be).
    bool updated = false;
};

// Builds the camera's model, which fits its reciprocal model (through the cache when one is given);
// nothing when no model can be built.
std::optional<LensModelSection> BuildLensModelSection(const utility::geometry::Camera& camera,
                                                      optics::ReciprocalFitCache* fits = nullptr);

// The string "unknown" for no section, else the section as an object.
void WriteLensModelSection(zu::json::JsonStreamWriter& writer,
                           const std::optional<LensModelSection>& section);

// The "lensModel" value of a camera: its section, built and written.
void WriteLensModel(zu::json::JsonStreamWriter& writer, const utility::geometry::Camera& camera);

} // namespace zu::dlvo::exporter::json
