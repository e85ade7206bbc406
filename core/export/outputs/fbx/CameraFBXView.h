#pragma once

#include "export/outputs/fbx/FbxExport.h"
#include "io/UserHeader.h"
#include "time/TimecodeRange.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::fbx
{

// Collects the cameras of one track with their frame labels and, when destroyed, writes them as an
// animated FBX camera in one convention at "<path>_Generic.fbx" or "<path>_Nuke.fbx". Failures are error
// records of the category "FBX"; a sample that does not decode is logged and left out. One thread.
class CameraFBXView
{
public:
    static constexpr const char* kName = "CameraFBXView";

    // An Invalid structure writes ascii; focalScale below 1.0 counts as 1.0.
    CameraFBXView(std::string path, std::size_t capacity, fbx::FbxTargetConvention target, bool legacyFormat,
                  fbx::FbxFileStructure structure, const time::TimecodeRange& range, bool labelByTimecode,
                  uint64_t startLabel, double focalScale);
    ~CameraFBXView();
    CameraFBXView(const CameraFBXView&) = delete;
    CameraFBXView& operator=(const CameraFBXView&) = delete;

    // The sample's label. Remembers the header's frequency (the file's frame rate), warning when it
    // differs from the one remembered while records are held.
    uint64_t FrameLabel(const UserHeader& header);
    // Decodes the camera of one sample, centres its frustum and keeps it at the label.
    void AddSample(std::span<const uint8_t> payload, uint64_t label);

    double GetFrameRate() const { return frameRate_; }
    const fbx::FbxCameraRecord* FindRecord(double timeCode) const;
    const std::vector<fbx::FbxCameraRecord>& Records() const { return records_; }
    std::size_t RecordCount() const { return records_.size(); }
    const std::string& Path() const { return path_; }
    fbx::FbxFileStructure Structure() const { return structure_; }

private:
    std::vector<fbx::FbxCameraRecord> records_;
    std::string path_;
    std::size_t capacity_;
    double frameRate_ = 0.0;
    fbx::FbxTargetConvention target_;
    bool legacyFormat_;
    fbx::FbxFileStructure structure_;
    uint64_t startLabel_;
    bool labelByTimecode_;
    time::TimecodeRange range_;
    double focalScale_;
};

} // namespace zu::dlvo::exporter::fbx
