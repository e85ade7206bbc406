#pragma once

#include "export/FrameLabelling.h"
#include "export/outputs/fbx/FbxExport.h"
#include "io/SampleHandle.h"
#include "time/TimecodeRange.h"
#include "zu/containers/ICompoundObject.h"

#include <string>
#include <vector>

namespace zu::dlvo::exporter::fbx
{

// The FBX camera in the generic convention, then in the Nuke convention, each behind its switch
// ("ExportCameraFBX", "ExportCameraFBXNuke"). One "no data" record for both when the track is empty.
void ExportCameraFbx(const std::vector<io::SampleHandle>& samples, const std::string& base,
                     const time::TimecodeRange& range, const FrameLabelling& labelling,
                     const containers::ICompoundObject* preferences);

// One FBX file of the given convention over the samples. Invalid handles and samples without payload
// are left out silently.
void WriteCameraFbx(const std::vector<io::SampleHandle>& samples, const std::string& base,
                    const time::TimecodeRange& range, const FrameLabelling& labelling,
                    const containers::ICompoundObject* preferences, FbxTargetConvention target);

} // namespace zu::dlvo::exporter::fbx
