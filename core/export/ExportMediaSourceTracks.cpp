#include "export/ExportMediaSourceTracks.h"

#include "error/Error.h"
#include "error/Report.h"
#include "export/ExportCameraTrack.h"
#include "export/RemoveDuplicateFrames.h"
#include "export/RetargetCameraTrack.h"
#include "export/TrackQuery.h"
#include "export/outputs/pointcloud/ExportPointCloudTrack.h"
#include "log/Log.h"
#include "query/ExecuteQuery.h"
#include "query/NodeKinds.h"
#include "query/Schema.h"

namespace zu::dlvo::exporter
{
namespace
{

bool IsExportedTrack(std::string_view track)
{
    return IsCameraTrack(track) || track == "PointCloud";
}

// The context's own timecode range (not the clamped one the query used), else the take's available one.
time::TimecodeRange CameraLabelRange(const take::Take& take, const take::Context* context)
{
    if (context != nullptr && context->GetTimecodeRange() != nullptr)
    {
        return *context->GetTimecodeRange();
    }
    const time::TimecodeRange* available = take.GetMasterTimecodeRangeAvailable();
    return available != nullptr ? *available : time::TimecodeRange();
}

void ExportCameraSamples(std::vector<io::SampleHandle>& samples, const std::string& track,
                         const take::Take& take, const OutputConfig& output,
                         const containers::ICompoundObject* preferences, take::Context* context)
{
    RemoveDuplicateFrames(samples);
    // The retargeted samples point into this source, so it lives until the outputs are written; it reads
    // their headers from the recording files, which the query's result keeps open meanwhile.
    io::ReplacedPayloadSource retargeted;
    if (!RetargetCameraSamples(context, track, samples, retargeted))
    {
        return;
    }
    ExportCameraTrack(samples, track, output, CameraLabelRange(take, context), preferences);
}

void ExportTrack(const std::string& track, const take::Take& take, const take::MediaSource& source,
                 const query::NodePtr& root, const OutputConfig& output,
                 const containers::ICompoundObject* preferences, PointCloudFormats formats,
                 take::Context* context)
{
    log::Log(log::Level::Info, "DelvoAPI", "Exporting Track " + track + " ...");
    // A track no output is written for is not walked: its damage would fail an export that loses nothing.
    if (!IsCameraTrack(track) && formats == 0)
    {
        return;
    }
    const query::QueryPtr query = MakeTrackQuery(context, take, source, track);
    if (!query)
    {
        error::Report(error::Error(error::value::kNoValidQuery, error::ExportCategory,
                                   "failed to formulate a valid query"));
        return;
    }
    // The result nodes keep the recording files open, so they live as long as the samples.
    const std::list<query::NodePtr> results = query::ExecuteQuery(
        root, query::GetDefaultSchema(), query->components.begin(), query->components.end());
    std::vector<io::SampleHandle> samples = CollectSampleHandles(results);
    if (IsCameraTrack(track))
    {
        ExportCameraSamples(samples, track, take, output, preferences, context);
    }
    else
    {
        pointcloud::ExportPointCloudTrack(output, formats, samples);
    }
}

} // namespace

void ExportMediaSourceTracks(const take::Take& take, const take::MediaSource& source,
                             query::DirectoryNode& root, const OutputConfig& output,
                             const containers::ICompoundObject* preferences, PointCloudFormats formats,
                             take::Context* context)
{
    // The queries start from a shared node; the caller owns the root and keeps it for the whole call.
    const query::NodePtr start(query::NodePtr(), &root);
    for (const std::string& track : source.GetTracks())
    {
        if (IsExportedTrack(track))
        {
            ExportTrack(track, take, source, start, output, preferences, formats, context);
        }
    }
}

void PipelineExportDriver::ExportMediaSourceTracks(const take::Take& take, const take::MediaSource& source,
                                                   query::DirectoryNode& root, const OutputConfig& output,
                                                   const containers::ICompoundObject* preferences,
                                                   PointCloudFormats formats, take::Context* context)
{
    exporter::ExportMediaSourceTracks(take, source, root, output, preferences, formats, context);
}

} // namespace zu::dlvo::exporter
