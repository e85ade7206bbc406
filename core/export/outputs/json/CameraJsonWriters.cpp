/*
 * Serializes one frame record as a JSON object. Nested helpers each open and close their own
 * object or array, so the caller only writes the key before calling. WriteFrame writes the
 * timecode text, its sample index since midnight, frequency and label, then the camera. The camera
 * holds the transform (translation and row-major rotation), the optics, the three encoder axes and
 * the lens model section, which it takes from the prepared sections. Every number passes through
 * WriteDouble, so a value the writer cannot represent throws out to the document, which records
 * the failure. Optional optical values are written only when present.
 */
#include "export/outputs/json/CameraJsonWriters.h"

#include "export/outputs/json/LensModelJson.h"
#include "time/SampleCount.h"

#include <Eigen/Core>

namespace zu::dlvo::exporter::json
{
namespace
{

// Copied into a plain array so that the fixed-size WriteArray2 can be reused.
void WriteVector2(Writer& writer, const Eigen::Vector2d& vector)
{
    const double values[2] = {vector.x(), vector.y()};
    WriteArray2(writer, values);
}

std::string TimecodeText(const time::Timecode& timecode)
{
    // The buffer is zero-filled, so the returned string stops at a terminator inside the 16 bytes.
    char text[16] = {};
    timecode.ToString(true, true, text);
    return text;
}

} // namespace

void WriteFrame(Writer& writer, const CameraJsonRecord& record, LensModelSections& lensSections)
{
    writer.BeginObject();
    writer.WriteKey("timeCode").WriteString(TimecodeText(record.timecode));
    // The id is the sample count since midnight at this frame's own frequency, so it changes
    // meaning if the frequency changes.
    writer.WriteKey("timeCodeId").WriteUInt64(time::SamplesSinceMidnight(record.timecode, record.frequency));
    WriteNumberMember(writer, "frequency", record.frequency);
    writer.WriteKey("frameNumber").WriteUInt64(record.frameLabel);
    writer.WriteKey("camera");
    // The lens model comes from the sections built ahead for the block, not computed here.
    WriteCamera(writer, record.camera, lensSections);
    writer.EndObject();
}

void WriteCamera(Writer& writer, const utility::geometry::Camera& camera, LensModelSections& lensSections)
{
    writer.BeginObject();
    writer.WriteKey("transform");
    WriteTransform(writer, camera.transform);
    writer.WriteKey("optical");
    WriteOptical(writer, camera.optical);
    writer.WriteKey("lensEncoder");
    WriteLensEncoder(writer, camera.lensEncoder);
    writer.WriteKey("lensModel");
    // For looks up the section prepared for this camera.
    WriteLensModelSection(writer, lensSections.For(camera));
    writer.EndObject();
}

void WriteTransform(Writer& writer, const utility::geometry::Transform& transform)
{
    writer.BeginObject();
    writer.WriteKey("translation");
    WriteArray3(writer, transform.translation);
    writer.WriteKey("rotation");
    WriteRows3x3(writer, transform.rotation);
    writer.EndObject();
}

void WriteOptical(Writer& writer, const utility::geometry::Optical& optical)
{
    writer.BeginObject();
    writer.WriteKey("frustum");
    WriteFrustum(writer, optical);
    writer.WriteKey("sensorSizeInMM");
    WriteArray2(writer, optical.sensorSizeInMM);
    writer.WriteKey("projectionCenterInNDC");
    WriteArray2(writer, optical.projectionCenterInNDC);
    // A camera without a film offset has no "sensorOffsetInMM" member at all, rather than a null
    // one.
    if (const auto offset = optical.GetFilmOffset())
    {
        writer.WriteKey("sensorOffsetInMM");
        WriteVector2(writer, *offset);
    }
    WriteNumberMember(writer, "vfov", optical.GetVerticalFieldOfView());
    WriteNumberMember(writer, "hfov", optical.GetHorizontalFieldOfView());
    // The aspect ratio is omitted the same way when absent.
    if (const auto aspect = optical.GetAspectRatio())
    {
        WriteNumberMember(writer, "aspectRatio", *aspect);
    }
    writer.EndObject();
}

void WriteFrustum(Writer& writer, const utility::geometry::Optical& optical)
{
    writer.BeginObject();
    WriteNumberMember(writer, "left", optical.left);
    WriteNumberMember(writer, "right", optical.right);
    WriteNumberMember(writer, "top", optical.top);
    WriteNumberMember(writer, "bottom", optical.bottom);
    writer.EndObject();
}

void WriteLensEncoder(Writer& writer, const utility::geometry::LensEncoder& encoder)
{
    writer.BeginObject();
    writer.WriteKey("zoom");
    WriteEncoderAxis(writer, encoder.zoom);
    writer.WriteKey("focus");
    WriteEncoderAxis(writer, encoder.focus);
    writer.WriteKey("iris");
    WriteEncoderAxis(writer, encoder.iris);
    writer.EndObject();
}

void WriteEncoderAxis(Writer& writer, const utility::geometry::LensEncoder::Reading& reading)
{
    writer.BeginObject();
    WriteNumberMember(writer, "normalized", reading.normalized);
    WriteNumberMember(writer, "mappedValue", reading.mappedValue);
    writer.EndObject();
}

// std::map iterates keys in sorted order, so the member order is the same from run to run.
void WriteParameterObject(Writer& writer, const std::map<std::string, double>& parameters)
{
    writer.BeginObject();
    for (const auto& [name, value] : parameters)
    {
        WriteNumberMember(writer, name, value);
    }
    writer.EndObject();
}

void WriteArray2(Writer& writer, const double (&values)[2])
{
    writer.BeginArray();
    for (const double value : values)
    {
        writer.WriteDouble(value);
    }
    writer.EndArray();
}

void WriteArray3(Writer& writer, const double (&values)[3])
{
    writer.BeginArray();
    for (const double value : values)
    {
        writer.WriteDouble(value);
    }
    writer.EndArray();
}

// The outer array holds rows, so rows[0] is written first as a three-element array.
void WriteRows3x3(Writer& writer, const double (&rows)[3][3])
{
    writer.BeginArray();
    for (const auto& row : rows)
    {
        WriteArray3(writer, row);
    }
    writer.EndArray();
}

// The key and value are written in one step; e.g. ("vfov", 40.5) gives "vfov": 40.5.
void WriteNumberMember(Writer& writer, std::string_view name, double value)
{
    writer.WriteKey(name).WriteDouble(value);
}

} // namespace zu::dlvo::exporter::json
