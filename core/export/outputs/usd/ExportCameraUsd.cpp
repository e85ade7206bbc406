#include "export/outputs/usd/ExportCameraUsd.h"

#include "export/ExportErrors.h"
#include "export/FeedCameraView.h"
#include "export/outputs/usd/CameraUSDView.h"
#include "preferences/GetPreference.h"
#include "preferences/PreferenceKeys.h"

namespace zu::dlvo::exporter::usd
{

void ExportCameraUsd(const std::vector<io::SampleHandle>& samples, const std::string& base,
                     const time::TimecodeRange& range, const containers::ICompoundObject* preferences)
{
    const bool usd = GetPreference<bool>(preferences, keys::kExportCameraUSD);
    const bool alembic = GetPreference<bool>(preferences, keys::kExportCameraAlembic);
    if (!usd && !alembic)
    {
        return;
    }
    if (samples.empty())
    {
        ReportNoData();
        return;
    }
    if (usd)
    {
        WriteCameraUsd(samples, base, range, preferences, StageFormat::Usda);
    }
    if (alembic)
    {
        WriteCameraUsd(samples, base, range, preferences, StageFormat::Abc);
    }
}

void WriteCameraUsd(const std::vector<io::SampleHandle>& samples, const std::string& base,
                    const time::TimecodeRange& range, const containers::ICompoundObject* preferences,
                    StageFormat format)
{
    const bool byTimecode = GetPreference<bool>(preferences, keys::kUseTimecodeForKeyFrameLabeling);
    const auto startLabel =
        static_cast<uint64_t>(GetPreference<int64_t>(preferences, keys::kKeyframeCustomLabelingStartNumber));
    // The view writes the stage when it goes out of scope.
    usd::CameraUSDView view(base, samples.size(), format, range, byTimecode, startLabel, 1.0);
    FeedCameraView(view, samples);
}

} // namespace zu::dlvo::exporter::usd
