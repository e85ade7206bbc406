/*
 * Builds an FBX file through an SDK handler, either as a camera sequence or as a point cloud, and
 * parses the file layout from text. Each export creates its own handler, initialises its global
 * settings, and then hands it the data and the target path. A failure before writing is reported
 * in the Fbx error category and gives false.
 */
#include "export/outputs/fbx/FbxExport.h"

#include "error/Error.h"
#include "error/Report.h"
#include "export/outputs/fbx/FbxSdkHandler.h"
#include "log/Log.h"

#include <cctype>

namespace zu::dlvo::exporter::fbx
{
namespace
{

constexpr const char* kLogContext = "FbxExport";

} // namespace

FbxFileStructure ParseFbxFileStructure(std::string_view text)
{
    // The comparison runs on a lowered copy, so "ASCII" and "Binary" also match; tolower is fed an
    // unsigned char because passing it a negative char is undefined.
    std::string lower(text);
    for (char& c : lower)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower == "ascii")
    {
        return FbxFileStructure::Ascii;
    }
    if (lower == "binary")
    {
        return FbxFileStructure::Binary;
    }
    if (lower == "encrypted")
    {
        return FbxFileStructure::Encrypted;
    }
    log::Log(log::Level::Warning, kLogContext,
             "The specified FBX File structure is not valid. Options are: ascii, binary or encrypted.");
    return FbxFileStructure::Invalid;
}

bool ExportFbxCameraSequence(const std::vector<FbxCameraRecord>& records, double frameRate,
                             const std::string& path, FbxTargetConvention target, bool legacyFormat,
                             FbxFileStructure structure)
{
    // An empty sequence fails before any handler exists, so nothing is written.
    if (records.empty())
    {
        error::ReportIn(error::FbxCategory, error::value::kFailed, "no data is available");
        return false;
    }
    const std::unique_ptr<FbxSdkHandler> handler = FbxSdkHandler::Create();
    if (!handler)
    {
        error::ReportIn(error::FbxCategory, error::value::kFailed, "failed to create sdk handler");
        return false;
    }
    // The global camera settings come from the first record only; later records are not consulted
    // here.
    if (!handler->InitCameraSettings(records.front().camera, frameRate, target))
    {
        error::ReportIn(error::FbxCategory, error::value::kFailed,
                        "failed to initialize global camera settings");
        return false;
    }
    // The write result only decides whether the success line is logged; once setup has passed, the
    // function returns true either way.
    if (handler->AnimateAndWrite(records, path, structure, legacyFormat))
    {
        log::Log(log::Level::Info, kLogContext, "Camera Sequence has been successfully exported to: " + path);
    }
    return true;
}

bool ExportFbxPointCloud(const std::vector<utility::geometry::PointCloudPoint>& points,
                         const std::string& path, bool legacyFormat, FbxFileStructure structure)
{
    const std::unique_ptr<FbxSdkHandler> handler = FbxSdkHandler::Create();
    if (!handler)
    {
        error::ReportIn(error::FbxCategory, error::value::kFailed, "failed to create sdk handler");
        return false;
    }
    if (!handler->InitGlobalSettings())
    {
        error::ReportIn(error::FbxCategory, error::value::kFailed, "failed to initialize global settings");
        return false;
    }
    // Unlike the camera path, a failed point-cloud write gives false and skips the success log.
    if (!handler->WritePointCloud(points, path, structure, legacyFormat))
    {
        return false;
    }
    log::Log(log::Level::Info, kLogContext, "Point cloud has been successfully exported to: " + path);
    return true;
}

} // namespace zu::dlvo::exporter::fbx
