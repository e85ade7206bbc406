#pragma once

#include "api/OutputConfig.h"
#include "export/FrameLabelling.h"
#include "io/SampleHandle.h"
#include "time/TimecodeRange.h"
#include "zu/containers/ICompoundObject.h"

#include <memory>
#include <vector>

namespace zu::optics
{
class ReciprocalFitCache;
}

namespace zu::dlvo::exporter::exr
{

// The per-frame lens distortion and undistortion maps of the track, written on TBB's workers. Silent
// when both switches are off, "ImageWidth" is 0 or "PixelAspect" is not above 0; a width outside
// 1..65535 is reported as an "EXR" record and writes nothing.
void ExportLensMapsExr(const std::vector<io::SampleHandle>& samples, const OutputConfig& output,
                       const time::TimecodeRange& range, const FrameLabelling& labelling,
                       const containers::ICompoundObject* preferences);
// The same with the lens models fitted through the track's cache of fits, shared with its JSON track.
void ExportLensMapsExr(const std::vector<io::SampleHandle>& samples, const OutputConfig& output,
                       const time::TimecodeRange& range, const FrameLabelling& labelling,
                       const containers::ICompoundObject* preferences,
                       const std::shared_ptr<optics::ReciprocalFitCache>& fits);

} // namespace zu::dlvo::exporter::exr
