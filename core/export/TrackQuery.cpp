/*
 * Chooses how a track's samples are queried and reads the sample handles back out of a query
 * result. MakeTrackQuery uses an arrival-time query for "PointCloud", a timecode query when the
 * context selects no time, and a context query otherwise. Before a context query it completes the
 * context's missing ranges from the take, and those filled ranges stay on the caller's context.
 */
#include "export/TrackQuery.h"

#include "query/NodeKinds.h"
#include "query/TrackQueries.h"

#include <algorithm>

namespace zu::dlvo::exporter
{
namespace
{

bool HasTimeSelection(const take::Context* context)
{
    return context != nullptr &&
           (context->GetTimecodeRange() != nullptr || context->GetTimePointRange() != nullptr);
}

void FillMissingRanges(take::Context& context, const take::Take& take)
{
    if (context.GetTimecodeRange() == nullptr)
    {
        context.SetTimecodeRange(take.GetMasterTimecodeRangeAvailable());
    }
    if (context.GetTimePointRange() == nullptr)
    {
        context.SetTimePointRange(take.GetMasterTimePointRangeAvailable());
    }
}

} // namespace

query::QueryPtr MakeTrackQuery(take::Context* context, const take::Take& take,
                               const take::MediaSource& source, std::string_view track)
{
    // Point clouds are checked first, so they ignore any selection the context holds.
    if (track == "PointCloud")
    {
        return query::CreateTrackQueryByArrivalTime(take, source, track);
    }
    if (!HasTimeSelection(context))
    {
        return query::CreateTrackQueryByTimecode(take, source, track);
    }
    // Only a missing range is taken from the take; a range the caller set is kept as it is.
    FillMissingRanges(*context, take);
    return query::CreateTrackQueryForContext(take, source, track, *context);
}

std::vector<io::SampleHandle> CollectSampleHandles(const std::list<query::NodePtr>& results)
{
    std::vector<io::SampleHandle> handles;
    for (const query::NodePtr& node : results)
    {
        // Nodes of any other kind in the result are skipped.
        if (const auto* sample = dynamic_cast<const query::SampleHandleNode*>(node.get()))
        {
            handles.push_back(sample->GetValue());
        }
    }
    return handles;
}

const std::array<std::string_view, 2>& GetCameraTrackNames()
{
    static constexpr std::array<std::string_view, 2> names{"ZuviCamera", "Camera"};
    return names;
}

bool IsCameraTrack(std::string_view track)
{
    const auto& names = GetCameraTrackNames();
    return std::find(names.begin(), names.end(), track) != names.end();
}

} // namespace zu::dlvo::exporter
