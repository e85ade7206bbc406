/*
 * Turns recorded cameras into a USD stage with one camera prim and writes it out.
 * DefineCameraStage sets the layer fields and defines the prim. SetUsdCameraKey checks a record's
 * optics and then authors one time sample. The builder, or one of the Write functions, keys each
 * record this way before SaveUsdSceneWithFormat picks an extension the registry can write, checks
 * the path and exports the root layer. The builder tracks the smallest and largest time code as
 * keys arrive, so the stage's range needs no second pass over the records.
 */
#include "export/outputs/usd/UsdCameraStage.h"

#include "error/Error.h"
#include "error/Report.h"
#include "export/outputs/usd/LayerExport.h"
#include "log/Log.h"
#include "utility/PathValidation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <numbers>

namespace zu::dlvo::exporter::usd
{

namespace
{

constexpr const char* kDocumentation = "Gallomir Orbalune Camera USD Export";
constexpr const char* kCameraPath = "/GallomirCamera";
constexpr const char* kCameraComment = "Gallomir Orbalune Data (Transform, Optical)";
// Every key gets this same near and far clipping pair.
constexpr usd::Float2 kClippingRange = {0.01f, 100000.0f};
constexpr const char* kBinaryExtension = ".usdc";

// "%f" gives six decimals, so 12.5 is written "12.500000". Even the largest double, which has 309
// integer digits, fits in 512 characters.
std::string FormatFixed(double value)
{
    char text[512];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// The stage with its layer fields and the camera prim, before any time sample.
usd::CameraSchema DefineCameraStage(usd::Stage& stage)
{
    stage.GetRootLayer().documentation = kDocumentation;
    stage.SetUpAxis("Y");
    usd::PrimSpec* prim = stage.DefinePrim(kCameraPath, "Camera");
    prim->SetComment(kCameraComment);
    return usd::CameraSchema(*prim);
}

// M = [R; t] in the row-vector convention, turned half about X (y and z flipped) to go from the
// recording's camera axes to USD's.
usd::Matrix4d CameraToWorld(const utility::geometry::Transform& transform)
{
    const auto& r = transform.rotation;
    const auto& t = transform.translation;
    // The rotation rows come first and the translation goes in the last row, as row vectors
    // multiplied on the left expect.
    const usd::Matrix4d pose({{{r[0][0], r[0][1], r[0][2], 0.0},
                               {r[1][0], r[1][1], r[1][2], 0.0},
                               {r[2][0], r[2][1], r[2][2], 0.0},
                               {t[0], t[1], t[2], 1.0}}});
    const double c = std::cos(std::numbers::pi);
    const double s = std::sin(std::numbers::pi);
    const usd::Matrix4d halfTurn(
        {{{1.0, 0.0, 0.0, 0.0}, {0.0, c, -s, 0.0}, {0.0, -s, c, 0.0}, {0.0, 0.0, 0.0, 1.0}}});
    // Multiplying on the right applies the half turn after the pose, in the world's frame of the
    // row-vector convention.
    return pose * halfTurn;
}

std::string ExtensionFor(StageFormat format)
{
    switch (format)
    {
    case StageFormat::Usda:
        return ".usda";
    case StageFormat::Usdc:
        return kBinaryExtension;
    case StageFormat::Abc:
        return ".abc";
    }
    return "undefined";
}

// The copy is lowered in case, so ".USDC" counts as binary just as ".usdc" does.
bool IsBinaryExtension(std::string extension)
{
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == kBinaryExtension;
}

// The extension to save with, or empty after reporting that no format can write the path.
std::string ChooseExtension(const std::filesystem::path& path, StageFormat format,
                            const usd::FileFormatRegistry& registry)
{
    // The path's own extension wins whenever the registry has a format for it, such as ".usda"
    // with format Abc.
    const std::string own = path.extension().string();
    if (!own.empty())
    {
        log::Log(log::Level::Info, "SaveUsdSceneWithFormat", "FindByExtension " + own);
        if (registry.FindByExtension(own))
        {
            return own;
        }
    }
    // A binary layer asked for by name is never written as text under another name.
    const std::string extension =
        IsBinaryExtension(own) ? std::string(kBinaryExtension) : ExtensionFor(format);
    // An unknown extension such as ".txt" falls back to the extension of `format`, and the
    // fallback must also be in the registry.
    if (registry.FindByExtension(extension))
    {
        return extension;
    }
    error::ReportIn(error::UsdCategory, error::value::kFailed,
                    "Failed to load a plug-in that can write files with extension \"" + extension + "\"");
    return {};
}

} // namespace

bool SetUsdCameraKey(usd::CameraSchema& camera, const UsdCameraRecord& record, double timeCode)
{
    const auto& optical = record.camera.optical;
    // Starts from the camera's value at this time code, so any field not assigned below keeps
    // whatever was already authored.
    usd::CameraValue value = camera.GetCamera(timeCode);
    // The inverse of camera-to-world is stored; GetInverse's arguments are passed as they stand.
    value.transform = CameraToWorld(record.camera.transform).GetInverse(nullptr, 0.0);
    value.projection = usd::CameraValue::Projection::Perspective;

    const double verticalFieldOfView = optical.GetVerticalFieldOfView();
    const auto aspectRatio = optical.GetAspectRatio();
    // All three checks run before anything is authored, so a rejected record leaves the schema
    // untouched.
    if (!aspectRatio)
    {
        error::ReportIn(error::UsdCategory, error::value::kFailed, "aspect ratio is invalid");
        return false;
    }
    const auto sensor = optical.GetSensorSize();
    if (!sensor)
    {
        error::ReportIn(error::UsdCategory, error::value::kFailed, "image sensor is invalid");
        return false;
    }
    value.horizontalAperture = static_cast<float>((*sensor)[0]);
    value.verticalAperture = static_cast<float>((*sensor)[1]);
    const auto offset = optical.GetFilmOffset();
    if (!offset)
    {
        error::ReportIn(error::UsdCategory, error::value::kFailed, "projection Center Offset is invalid");
        return false;
    }
    value.horizontalApertureOffset = static_cast<float>((*offset)[0]);
    value.verticalApertureOffset = static_cast<float>((*offset)[1]);
    value.clippingRange = kClippingRange;
    // The sensor width is passed as the aperture width. The field of view itself is not checked
    // here.
    value.SetPerspectiveFromAspectRatioAndFieldOfView(
        static_cast<float>(*aspectRatio), static_cast<float>(verticalFieldOfView),
        usd::CameraValue::FieldOfViewDirection::Vertical, static_cast<float>((*sensor)[0]));
    // Authoring happens once, here, after every field is set.
    camera.SetFromCamera(value, timeCode);
    return true;
}

bool SaveUsdSceneWithFormat(const usd::Stage& stage, const std::string& path, StageFormat format,
                            const usd::FileFormatRegistry& registry)
{
    std::filesystem::path target(path);
    const std::string extension = ChooseExtension(target, format, registry);
    if (extension.empty())
    {
        return false;
    }
    // The extension is replaced even when it is the path's own, so "cam.usda" stays "cam.usda" and
    // "cam" becomes, say, "cam.usda".
    target.replace_extension(extension);
    // Path validation sits in a try block, so an exception it throws is turned into a report and
    // false rather than leaving this function.
    try
    {
        if (const error::Error error = utility::ValidatePath(target); !error.IsSuccess())
        {
            error::Report(error);
            return false;
        }
    }
    catch (const std::exception& exception)
    {
        error::ReportIn(error::UsdCategory, error::value::kFailed,
                        "export to file failed: \"" + target.string() + "\": " + exception.what());
        return false;
    }
    // ExportLayer may fill this in; the report adds it only when it is not empty.
    std::string reason;
    if (!usd::ExportLayer(stage.GetRootLayer(), target, registry, &reason))
    {
        error::ReportIn(error::UsdCategory, error::value::kFailed,
                        "export to file failed: \"" + target.string() + "\"" +
                            (reason.empty() ? "" : ": " + reason));
        return false;
    }
    return true;
}

UsdCameraStageBuilder::UsdCameraStageBuilder()
    : camera_(DefineCameraStage(stage_)), start_(std::numeric_limits<double>::max())
{
}

void UsdCameraStageBuilder::AddKey(const UsdCameraRecord& record)
{
    const double timeCode = record.timeCode;
    if (!SetUsdCameraKey(camera_, record, timeCode))
    {
        error::ReportIn(error::UsdCategory, error::value::kFailed,
                        "failed to add key frame with timecode " + FormatFixed(timeCode));
    }
    // With keys at 3 and 7 the range becomes [3, 7]. end_ begins at 0, so it only grows from
    // there.
    start_ = std::min(start_, timeCode);
    end_ = std::max(end_, timeCode);
    ++recordCount_;
}

bool UsdCameraStageBuilder::Save(double framesPerSecond, const std::string& path, StageFormat format,
                                 const usd::FileFormatRegistry& registry)
{
    // Two or more keys at one time code, say both at 5, are rejected, while a single key at 0
    // passes both checks.
    if (start_ == end_ && recordCount_ >= 2)
    {
        error::ReportIn(error::UsdCategory, error::value::kFailed, "timecode range is invalid");
        return false;
    }
    // With no keys at all, start_ is still the largest double and exceeds end_, so this reports
    // it.
    if (start_ > end_)
    {
        error::ReportIn(error::UsdCategory, error::value::kFailed,
                        "timecode range is invalid [" + FormatFixed(start_) + ", " + FormatFixed(end_) + "]");
        return false;
    }
    // The layer fields are set only once the range is accepted, so a rejected Save leaves the
    // stage's fields as they were.
    stage_.SetFramesPerSecond(framesPerSecond);
    stage_.SetStartTimeCode(start_);
    stage_.SetEndTimeCode(end_);
    return SaveUsdSceneWithFormat(stage_, path, format, registry);
}

bool WriteUsdCameraStage(const std::vector<UsdCameraRecord>& records, double framesPerSecond,
                         const std::string& path, StageFormat format, const usd::FileFormatRegistry& registry)
{
    UsdCameraStageBuilder builder;
    // Reserving up front lets every key be appended without the samples' storage growing.
    builder.ReserveKeys(records.size());
    for (const UsdCameraRecord& record : records)
    {
        builder.AddKey(record);
    }
    return builder.Save(framesPerSecond, path, format, registry);
}

bool WriteUsdCameraToFile(const UsdCameraRecord& record, const std::string& path, StageFormat format,
                          const usd::FileFormatRegistry& registry)
{
    usd::Stage stage;
    usd::CameraSchema camera = DefineCameraStage(stage);
    // A single key at time code 0, with no frame rate or range set, so those layer fields stay
    // unwritten.
    if (!SetUsdCameraKey(camera, record, 0.0))
    {
        error::ReportIn(error::UsdCategory, error::value::kFailed, "failed to add camera to USD");
        return false;
    }
    return SaveUsdSceneWithFormat(stage, path, format, registry);
}

bool WriteUsdCameraToString(const UsdCameraRecord& record, std::string& text)
{
    usd::Stage stage;
    usd::CameraSchema camera = DefineCameraStage(stage);
    if (!SetUsdCameraKey(camera, record, 0.0))
    {
        error::ReportIn(error::UsdCategory, error::value::kFailed, "failed to add camera to USD");
        return false;
    }
    if (!usd::ExportLayerToString(stage.GetRootLayer(), text))
    {
        error::ReportIn(error::UsdCategory, error::value::kFailed, "export of USD to a string failed");
        return false;
    }
    return true;
}

} // namespace zu::dlvo::exporter::usd
