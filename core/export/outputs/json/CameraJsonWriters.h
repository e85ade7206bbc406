#pragma once

#include "export/outputs/json/CameraJsonRecord.h"
#include "export/outputs/json/LensModelSections.h"
#include "geometry/Camera.h"
#include "json/JsonStreamWriter.h"

#include <map>
#include <string>
#include <string_view>

// The JSON forms of the camera track, one writer per record type. Each writes one value (the caller has
// written its key, if any). A non-finite number throws std::logic_error through the writer's hook.
namespace zu::dlvo::exporter::json
{

using Writer = zu::json::JsonStreamWriter;

// The lens section comes from the track's sections, which build it only when the lens changed.
void WriteFrame(Writer& writer, const CameraJsonRecord& record, LensModelSections& lensSections);
void WriteCamera(Writer& writer, const utility::geometry::Camera& camera, LensModelSections& lensSections);
void WriteTransform(Writer& writer, const utility::geometry::Transform& transform);
void WriteOptical(Writer& writer, const utility::geometry::Optical& optical);
void WriteFrustum(Writer& writer, const utility::geometry::Optical& optical);
void WriteLensEncoder(Writer& writer, const utility::geometry::LensEncoder& encoder);
void WriteEncoderAxis(Writer& writer, const utility::geometry::LensEncoder::Reading& reading);
// Name -> value members in the map's (byte-wise) order.
void WriteParameterObject(Writer& writer, const std::map<std::string, double>& parameters);
void WriteArray2(Writer& writer, const double (&values)[2]);
void WriteArray3(Writer& writer, const double (&values)[3]);
void WriteRows3x3(Writer& writer, const double (&rows)[3][3]);
// A member whose value is a number.
void WriteNumberMember(Writer& writer, std::string_view name, double value);

} // namespace zu::dlvo::exporter::json
