/*
 * Turns a camera's lens model into a LensModelSection and writes it as JSON. BuildLensModelSection
 * creates a model wrapper from the camera (fitting through the cache when one is given) and
 * records its type name and whether it has a distortion type. It then sorts the parameters into
 * intrinsic, distortion and undistortion maps. WriteLensModelSection writes those maps, or the
 * string "unknown" when no model could be built.
 */
#include "export/outputs/json/LensModelJson.h"

#include "export/LensTypeNames.h"
#include "export/outputs/json/CameraJsonWriters.h"
#include "optics/ZuCameraModelWrapper.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::json
{
namespace
{

// The model's parameters sorted into the three groups of the section; a repeated name keeps the value of
// its last index.
void CollectParameters(const ZuCameraModelWrapper& wrapper, LensModelSection& section)
{
    const std::vector<double> distort = wrapper.GetDistortParameters();
    const std::vector<double> undistort = wrapper.GetUndistortParameters();
    const int count = wrapper.GetParameterCount();
    for (int i = 0; i < count; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        // The walk ends at the end of the distortion vector, so a parameter count larger than that
        // vector never reads past it.
        if (index >= distort.size())
        {
            break;
        }
        std::string name = wrapper.GetParameterName(static_cast<unsigned>(i));
        if (IsIntrinsicParameterName(name))
        {
            section.intrinsic[name] = distort[index];
            continue;
        }
        // An undistortion value is stored only where that vector is long enough, while the
        // distortion value is always kept, so the undistort map can hold fewer names than the
        // distort map.
        if (index < undistort.size())
        {
            section.undistort[name] = undistort[index];
        }
        section.distort[std::move(name)] = distort[index];
    }
}

} // namespace

std::optional<LensModelSection> BuildLensModelSection(const utility::geometry::Camera& camera,
                                                      optics::ReciprocalFitCache* fits)
{
    const std::unique_ptr<ZuCameraModelWrapper> wrapper =
        ZuCameraModelWrapper::CreateFromCamera(camera, fits);
    if (!wrapper)
    {
        return std::nullopt;
    }
    LensModelSection section;
    section.type = std::string(LensTypeName(wrapper->GetDistortionType()));
    // A model of type None still yields a section, but marked not updated, so LensModelSections
    // rebuilds it each time instead of reusing it.
    section.updated = wrapper->GetDistortionType() != ZuDistortionType::None;
    CollectParameters(*wrapper, section);
    return section;
}

void WriteLensModelSection(zu::json::JsonStreamWriter& writer, const std::optional<LensModelSection>& section)
{
    if (!section)
    {
        writer.WriteCString("unknown");
        return;
    }
    writer.BeginObject();
    writer.WriteKey("type").WriteString(section->type);
    // Intrinsic parameters become members of the lens object itself, beside "type", rather than a
    // nested object.
    for (const auto& [name, value] : section->intrinsic)
    {
        WriteNumberMember(writer, name, value);
    }
    writer.WriteKey("distortParameters");
    WriteParameterObject(writer, section->distort);
    writer.WriteKey("undistortParameters");
    WriteParameterObject(writer, section->undistort);
    writer.EndObject();
}

void WriteLensModel(zu::json::JsonStreamWriter& writer, const utility::geometry::Camera& camera)
{
    WriteLensModelSection(writer, BuildLensModelSection(camera));
}

} // namespace zu::dlvo::exporter::json
