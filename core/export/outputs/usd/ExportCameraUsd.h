#pragma once

#include "export/FrameLabelling.h"
#include "export/outputs/usd/UsdCameraStage.h"

#include "io/SampleHandle.h"
#include "io/UserHeader.h"
#include "time/TimecodeRange.h"
#include "zu/containers/ICompoundObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::usd
{

// The stage time code of a frame label. A double: whole numbers are exact up to 2^53.
inline double StageTimeCode(uint64_t label)
{
    return static_cast<double>(label);
}

// Keys the cameras of one track at their frame labels into a camera stage as they come (no camera is kept)
// and, when destroyed, writes the stage as a USD stage (".usda") or an Alembic file (".abc"), by the stage
// format. Failures are error records of the category "USD", in the order of the samples; a sample that
// does not decode is left out. One thread.
class CameraUSDView
{
public:
    static constexpr const char* kName = "CameraUSDView";

    // focalScale below 1.0 counts as 1.0. The registry holds the formats the stage can be saved in.
    CameraUSDView(std::string path, std::size_t capacity, usd::StageFormat format,
                  const time::TimecodeRange& range, bool labelByTimecode, uint64_t startLabel,
                  double focalScale, std::shared_ptr<const usd::FileFormatRegistry> registry);
    ~CameraUSDView();
    CameraUSDView(const CameraUSDView&) = delete;
    CameraUSDView& operator=(const CameraUSDView&) = delete;

    // The sample's label. Remembers the header's frequency (the stage's frame rate), warning when it
    // differs from the one remembered while records are held.
    uint64_t FrameLabel(const UserHeader& header);
    // Decodes the camera of one sample, centres its frustum and keys it at the label.
    void AddSample(std::span<const uint8_t> payload, uint64_t label);

    double GetFrameRate() const { return frameRate_; }
    // The samples that decoded, keyed or not.
    std::size_t RecordCount() const { return stage_.RecordCount(); }
    const usd::Stage& GetStage() const { return stage_.GetStage(); }
    std::size_t Capacity() const { return capacity_; }

private:
    void WriteStage();

    usd::UsdCameraStageBuilder stage_;
    std::string path_;
    std::size_t capacity_;
    double frameRate_ = 0.0;
    usd::StageFormat format_;
    uint64_t startLabel_;
    bool labelByTimecode_;
    time::TimecodeRange range_;
    double focalScale_;
    std::shared_ptr<const usd::FileFormatRegistry> registry_;
};

// The USD stage, then the Alembic stage, of the camera track at the base path, each behind its switch
// ("ExportCameraUSD", "ExportCameraAlembic") and saved through the registry's format of its extension.
// One "no data" record for both when the track is empty.
void ExportCameraUsd(const std::vector<io::SampleHandle>& samples, const std::string& base,
                     const time::TimecodeRange& range, const FrameLabelling& labelling,
                     const containers::ICompoundObject* preferences,
                     const std::shared_ptr<const FileFormatRegistry>& registry);

// One stage of the given format over the samples. Invalid handles and samples without payload are left
// out silently.
void WriteCameraUsd(const std::vector<io::SampleHandle>& samples, const std::string& base,
                    const time::TimecodeRange& range, const FrameLabelling& labelling, StageFormat format,
                    const std::shared_ptr<const FileFormatRegistry>& registry);

} // namespace zu::dlvo::exporter::usd
