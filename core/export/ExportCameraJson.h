#pragma once

#include "io/SampleHandle.h"
#include "time/TimecodeRange.h"
#include "zu/containers/ICompoundObject.h"

#include <string>
#include <vector>

namespace zu::dlvo::exporter
{

// The JSON camera track at the base path, when "ExportCameraJSON" is on. Every sample is handed to the
// view, invalid ones too (the view reports them).
void ExportCameraJson(const std::vector<io::SampleHandle>& samples, const std::string& base,
                      const time::TimecodeRange& range, const containers::ICompoundObject* preferences);

} // namespace zu::dlvo::exporter
