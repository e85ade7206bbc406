/*
 * Gathers the decoded cameras of one track and writes them as an FBX file when destroyed. For each
 * sample, callers first ask FrameLabel for its label, which also records the frame rate, and then
 * pass that label to AddSample. FindRecord and the accessors read the records before destruction.
 * The destructor hands the records, the last frame rate seen and the output settings to
 * ExportFbxCameraSequence.
 */
#include "export/outputs/fbx/CameraFBXView.h"

#include "error/Error.h"
#include "error/Report.h"
#include "export/DecodeCamera.h"
#include "export/FrameLabels.h"
#include "export/outputs/fbx/FbxConventions.h"
#include "geometry/CameraArchives.h"
#include "log/Log.h"

#include <algorithm>
#include <cstdio>

namespace zu::dlvo::exporter::fbx
{
namespace
{

// The tools these files are for pick their reader by the extension, so the file gets ".fbx".
std::string OutputPath(std::string base, fbx::FbxTargetConvention target)
{
    // The convention's name goes after an underscore, so one base path gives a distinct file for
    // each convention.
    return base + "_" + fbx::TargetConventionName(target) + ".fbx";
}

} // namespace

CameraFBXView::CameraFBXView(std::string path, std::size_t capacity, fbx::FbxTargetConvention target,
                             bool legacyFormat, fbx::FbxFileStructure structure,
                             const time::TimecodeRange& range, bool labelByTimecode, uint64_t startLabel,
                             double focalScale)
    : path_(OutputPath(std::move(path), target)), capacity_(capacity), target_(target),
      legacyFormat_(legacyFormat),
      structure_(structure == fbx::FbxFileStructure::Invalid ? fbx::FbxFileStructure::Ascii : structure),
      startLabel_(startLabel), labelByTimecode_(labelByTimecode), range_(range),
      focalScale_(std::max(focalScale, 1.0))
{
    // The capacity is the caller's sample count, so pushing every record needs no reallocation.
    records_.reserve(capacity_);
}

CameraFBXView::~CameraFBXView()
{
    // A destructor must not throw: whatever escapes the writer is reported instead.
    try
    {
        // The frame rate passed is the one set by the last FrameLabel call.
        fbx::ExportFbxCameraSequence(records_, frameRate_, path_, target_, legacyFormat_, structure_);
    }
    catch (const std::exception& exception)
    {
        error::Report(error::Error(error::value::kUnknownException, error::FbxCategory,
                                   std::string("unknown exception: ") + exception.what()));
    }
}

uint64_t CameraFBXView::FrameLabel(const UserHeader& header)
{
    const double frequency = header.frequency.GetValue();
    // Written so that a NaN on either side counts as a change.
    if (!records_.empty() && !(frameRate_ == frequency))
    {
        exporter::WarnFrequencyChange(kName, frameRate_, frequency);
    }
    frameRate_ = frequency;
    return exporter::ComputeFrameLabel(header, labelByTimecode_, startLabel_, range_);
}

void CameraFBXView::AddSample(std::span<const uint8_t> payload, uint64_t label)
{
    fbx::FbxCameraRecord record;
    std::optional<utility::geometry::Camera> camera = exporter::DecodeCamera(payload);
    if (!camera)
    {
        log::Log(log::Level::Error, kName,
                 "Camera with sample number " + std::to_string(label) +
                     " could not be deserialized correctly! Skipping data sample...");
        return;
    }
    record.camera = std::move(*camera);
    // The label is stored as a double time code, which FindRecord then compares exactly.
    record.camera.MakeSymmetric(focalScale_);
    record.timeCode = static_cast<double>(label);
    records_.push_back(std::move(record));
}

const fbx::FbxCameraRecord* CameraFBXView::FindRecord(double timeCode) const
{
    // A linear search for the first match, so with duplicate labels the record added earliest is
    // returned.
    const auto found =
        std::find_if(records_.begin(), records_.end(),
                     [timeCode](const fbx::FbxCameraRecord& record) { return record.timeCode == timeCode; });
    return found == records_.end() ? nullptr : &*found;
}

} // namespace zu::dlvo::exporter::fbx
