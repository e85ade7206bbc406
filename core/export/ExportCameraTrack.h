#pragma once

#include "api/OutputConfig.h"
#include "io/SampleHandle.h"
#include "time/TimecodeRange.h"
#include "zu/containers/ICompoundObject.h"

#include <string_view>
#include <vector>

namespace zu::dlvo::exporter
{

// Writes a camera track's outputs, each behind its preference switch, in a fixed order: USD and
// Alembic, FBX Generic and Nuke, JSON, EXR lens maps. Every output is named after the track "Camera",
// whatever the camera track is called; tracks of other names write nothing.
void ExportCameraTrack(const std::vector<io::SampleHandle>& samples, std::string_view track,
                       const OutputConfig& output, const time::TimecodeRange& range,
                       const containers::ICompoundObject* preferences);

} // namespace zu::dlvo::exporter
