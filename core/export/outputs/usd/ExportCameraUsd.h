#pragma once

#include "export/outputs/usd/UsdCameraStage.h"
#include "io/SampleHandle.h"
#include "time/TimecodeRange.h"
#include "zu/containers/ICompoundObject.h"

#include <string>
#include <vector>

namespace zu::dlvo::exporter::usd
{

// The USD stage, then the Alembic stage, of the camera track at the base path, each behind its switch
// ("ExportCameraUSD", "ExportCameraAlembic"). One "no data" record for both when the track is empty.
void ExportCameraUsd(const std::vector<io::SampleHandle>& samples, const std::string& base,
                     const time::TimecodeRange& range, const containers::ICompoundObject* preferences);

// One stage of the given format over the samples. Invalid handles and samples without payload are left
// out silently.
void WriteCameraUsd(const std::vector<io::SampleHandle>& samples, const std::string& base,
                    const time::TimecodeRange& range, const containers::ICompoundObject* preferences,
                    StageFormat format);

} // namespace zu::dlvo::exporter::usd
