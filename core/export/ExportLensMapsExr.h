#pragma once

#include "api/OutputConfig.h"
#include "io/SampleHandle.h"
#include "time/TimecodeRange.h"
#include "zu/containers/ICompoundObject.h"

#include <vector>

namespace zu::dlvo::exporter
{

// The per-frame lens distortion and undistortion maps of the track, written on TBB's workers. Silent
// when both switches are off, "ImageWidth" is 0 or "PixelAspect" is not above 0; a width outside
// 1..65535 is reported as an "EXR" record and writes nothing.
void ExportLensMapsExr(const std::vector<io::SampleHandle>& samples, const OutputConfig& output,
                       const time::TimecodeRange& range, const containers::ICompoundObject* preferences);

} // namespace zu::dlvo::exporter
