/*
 * Writes a camera's lens model as a JSON value. CollectParameters sorts the model's parameters
 * into intrinsic, distort and undistort maps. WriteLensModel then writes the type name, the
 * intrinsic values as plain members, and the two parameter objects. std::map keeps each group in
 * byte-wise name order.
 */
#include "export/views/LensModelJson.h"

#include "export/views/CameraJsonWriters.h"
#include "export/views/LensTypeNames.h"
#include "optics/ZuCameraModelWrapper.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zu::dlvo::view::json
{
namespace
{

// The model's parameters sorted into the three groups of the section; a repeated name keeps the value of
// its last index.
struct LensParameters
{
    std::map<std::string, double> intrinsic;
    std::map<std::string, double> distort;
    std::map<std::string, double> undistort;
};

LensParameters CollectParameters(const ZuCameraModelWrapper& wrapper)
{
    LensParameters parameters;
    const std::vector<double> distort = wrapper.GetDistortParameters();
    const std::vector<double> undistort = wrapper.GetUndistortParameters();
    const int count = wrapper.GetParameterCount();
    for (int i = 0; i < count; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        // Parameters are read only while the distort list has a value for them; the loop stops at
        // the first index past it.
        if (index >= distort.size())
        {
            break;
        }
        std::string name = wrapper.GetParameterName(static_cast<unsigned>(i));
        // An intrinsic parameter takes its distort value and is left out of both parameter
        // objects.
        if (IsIntrinsicParameterName(name))
        {
            parameters.intrinsic[name] = distort[index];
            continue;
        }
        // The undistort list may be shorter; a parameter past its end appears only among the
        // distort parameters.
        if (index < undistort.size())
        {
            parameters.undistort[name] = undistort[index];
        }
        parameters.distort[std::move(name)] = distort[index];
    }
    return parameters;
}

} // namespace

void WriteLensModel(zu::json::JsonStreamWriter& writer, const utility::geometry::Camera& camera)
{
    const std::unique_ptr<ZuCameraModelWrapper> wrapper = ZuCameraModelWrapper::CreateFromCamera(camera);
    if (!wrapper)
    {
        // No model: the value is a bare string, not an object.
        writer.WriteCString("unknown");
        return;
    }
    const LensParameters parameters = CollectParameters(*wrapper);
    writer.BeginObject();
    writer.WriteKey("type").WriteString(std::string(LensTypeName(wrapper->GetDistortionType())));
    for (const auto& [name, value] : parameters.intrinsic)
    {
        WriteNumberMember(writer, name, value);
    }
    writer.WriteKey("distortParameters");
    WriteParameterObject(writer, parameters.distort);
    writer.WriteKey("undistortParameters");
    WriteParameterObject(writer, parameters.undistort);
    writer.EndObject();
}

} // namespace zu::dlvo::view::json
