#pragma once

#include "export/FrameLabelling.h"
#include "io/SampleHandle.h"
#include "time/TimecodeRange.h"
#include "zu/containers/ICompoundObject.h"

#include <memory>
#include <string>
#include <vector>

namespace zu::optics
{
class ReciprocalFitCache;
}

namespace zu::dlvo::exporter::json
{

// The JSON camera track at the base path, when "ExportCameraJSON" is on. Every sample is handed to the
// view, invalid ones too (the view reports them).
void ExportCameraJson(const std::vector<io::SampleHandle>& samples, const std::string& base,
                      const time::TimecodeRange& range, const FrameLabelling& labelling,
                      const containers::ICompoundObject* preferences);
// The same with the lens models fitted through the track's cache of fits, shared with its lens maps.
void ExportCameraJson(const std::vector<io::SampleHandle>& samples, const std::string& base,
                      const time::TimecodeRange& range, const FrameLabelling& labelling,
                      const containers::ICompoundObject* preferences,
                      const std::shared_ptr<optics::ReciprocalFitCache>& fits);

} // namespace zu::dlvo::exporter::json
