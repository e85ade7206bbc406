/*
 * Turns a camera track into one USD or Alembic stage file. CameraUSDView keys one record per
 * decodable sample into its stage builder and remembers the frame rate of the latest header. It
 * saves the stage only when it is destroyed. ExportCameraUsd checks the two preference switches
 * and the empty track, then calls WriteCameraUsd once per requested format, and each call scopes
 * its own view.
 */
#include "export/outputs/usd/ExportCameraUsd.h"

#include "error/Error.h"
#include "error/Report.h"
#include "export/DecodeCamera.h"
#include "export/ExportErrors.h"
#include "export/FeedCameraView.h"
#include "export/FrameLabels.h"
#include "geometry/CameraArchives.h"
#include "log/Log.h"
#include "preferences/GetPreference.h"
#include "preferences/PreferenceKeys.h"

#include <algorithm>
#include <cstdio>

namespace zu::dlvo::exporter::usd
{

CameraUSDView::CameraUSDView(std::string path, std::size_t capacity, usd::StageFormat format,
                             const time::TimecodeRange& range, bool labelByTimecode, uint64_t startLabel,
                             double focalScale, std::shared_ptr<const usd::FileFormatRegistry> registry)
    : path_(std::move(path)), capacity_(capacity), format_(format), startLabel_(startLabel),
      labelByTimecode_(labelByTimecode), range_(range), focalScale_(std::max(focalScale, 1.0)),
      registry_(std::move(registry))
{
    // Capacity is the sample count, so keying every sample needs no regrowth.
    stage_.ReserveKeys(capacity_);
}

CameraUSDView::~CameraUSDView()
{
    // A destructor must not throw: whatever escapes the writer is reported instead.
    try
    {
        WriteStage();
    }
    catch (const std::exception& exception)
    {
        error::ReportIn(error::UsdCategory, error::value::kUnknownException,
                        std::string("unknown exception: ") + exception.what());
    }
}

void CameraUSDView::WriteStage()
{
    // A track whose every sample failed to decode ends here too, so no empty file is saved.
    if (stage_.RecordCount() == 0)
    {
        error::ReportIn(error::UsdCategory, error::value::kFailed, "no data is available");
        return;
    }
    // Saved with the frame rate of the last header seen; the success message is logged only when
    // Save returns true.
    if (stage_.Save(frameRate_, path_, format_, *registry_))
    {
        log::Log(log::Level::Info, kName, "Camera Sequence has been successfully exported to: " + path_);
    }
}

uint64_t CameraUSDView::FrameLabel(const UserHeader& header)
{
    const double frequency = header.frequency.GetValue();
    // Written so that a NaN on either side counts as a change.
    if (stage_.RecordCount() != 0 && !(frameRate_ == frequency))
    {
        exporter::WarnFrequencyChange(kName, frameRate_, frequency);
    }
    // Overwritten even after a warning, so a rate change part-way means the later rate is what the
    // stage is saved with.
    frameRate_ = frequency;
    return exporter::ComputeFrameLabel(header, labelByTimecode_, startLabel_, range_);
}

void CameraUSDView::AddSample(std::span<const uint8_t> payload, uint64_t label)
{
    usd::UsdCameraRecord record;
    std::optional<utility::geometry::Camera> camera = exporter::DecodeCamera(payload);
    // A camera that fails to decode is reported with its label and skipped; later samples are
    // still keyed.
    if (!camera)
    {
        error::ReportIn(error::UsdCategory, error::value::kFailed,
                        "failed to deserialize camera for frame " + std::to_string(label));
        return;
    }
    record.camera = std::move(*camera);
    record.camera.MakeSymmetric(focalScale_);
    // The label becomes the time code directly, e.g. label 1001 keys the record at time 1001.0.
    record.timeCode = StageTimeCode(label);
    stage_.AddKey(record);
}

void ExportCameraUsd(const std::vector<io::SampleHandle>& samples, const std::string& base,
                     const time::TimecodeRange& range, const FrameLabelling& labelling,
                     const containers::ICompoundObject* preferences,
                     const std::shared_ptr<const FileFormatRegistry>& registry)
{
    const bool usd = GetPreference<bool>(preferences, keys::kExportCameraUSD);
    const bool alembic = GetPreference<bool>(preferences, keys::kExportCameraAlembic);
    // With both switches off nothing is done, not even the no-data report for an empty track.
    if (!usd && !alembic)
    {
        return;
    }
    if (samples.empty())
    {
        // Checked after the switches and before either writer, so an empty track gives one report
        // rather than one per format.
        ReportNoData();
        return;
    }
    if (usd)
    {
        // USD first, then Alembic; each call builds, fills and saves its own stage, so the formats
        // never share a view.
        WriteCameraUsd(samples, base, range, labelling, StageFormat::Usda, registry);
    }
    if (alembic)
    {
        WriteCameraUsd(samples, base, range, labelling, StageFormat::Abc, registry);
    }
}

void WriteCameraUsd(const std::vector<io::SampleHandle>& samples, const std::string& base,
                    const time::TimecodeRange& range, const FrameLabelling& labelling, StageFormat format,
                    const std::shared_ptr<const FileFormatRegistry>& registry)
{
    // The view writes the stage when it goes out of scope.
    usd::CameraUSDView view(base, samples.size(), format, range, labelling.byTimecode, labelling.StartLabel(),
                            1.0, registry);
    // The view is destroyed on return, and that is what writes the stage to `base`.
    FeedCameraView(view, samples);
}

} // namespace zu::dlvo::exporter::usd
