#pragma once

#include "geometry/Camera.h"
#include "geometry/PointCloudPoint.h"

#include <string>
#include <string_view>
#include <vector>

namespace zu::dlvo::exporter::fbx
{

// The axis and unit convention of a camera file.
enum class FbxTargetConvention : int
{
    Generic = 0,
    Nuke = 1,
    Undefined = 2,
};

// How the file is laid out on disk.
enum class FbxFileStructure : int
{
    Ascii = 0,
    Binary = 1,
    Encrypted = 2,
    Invalid = 3,
};

// One kept camera sample and its key time (the frame label as a double).
struct FbxCameraRecord
{
    utility::geometry::Camera camera;
    double timeCode = 0.0;
};

// "ascii", "binary" or "encrypted" in any case; anything else logs a warning and gives Invalid.
FbxFileStructure ParseFbxFileStructure(std::string_view text);

// Writes the records as an animated camera at exactly `path`. False when nothing could be prepared;
// write failures are reported as error records.
bool ExportFbxCameraSequence(const std::vector<FbxCameraRecord>& records, double frameRate,
                             const std::string& path, FbxTargetConvention target, bool legacyFormat,
                             FbxFileStructure structure);

// Writes one null node per point below a "Point Cloud" node at exactly `path`. Failures are reported as
// error records and give false.
bool ExportFbxPointCloud(const std::vector<utility::geometry::PointCloudPoint>& points,
                         const std::string& path, bool legacyFormat, FbxFileStructure structure);

} // namespace zu::dlvo::exporter::fbx
