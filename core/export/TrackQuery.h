#pragma once

#include "io/SampleHandle.h"
#include "query/Query.h"
#include "take/Context.h"
#include "take/MediaSource.h"
#include "take/Take.h"

#include <array>
#include <list>
#include <string_view>
#include <vector>

namespace zu::dlvo::exporter
{

// The sample query of one track: "PointCloud" by arrival over the take's available time points; a
// camera track by timecode without a time selection, else for the context. A context range that is
// missing is filled in from the take's available ranges, in place, so it stays for later tracks. Null
// when no query can be made.
query::QueryPtr MakeTrackQuery(take::Context* context, const take::Take& take,
                               const take::MediaSource& source, std::string_view track);

// The handles of the sample nodes of a query result, in result order.
std::vector<io::SampleHandle> CollectSampleHandles(const std::list<query::NodePtr>& results);

// The track names under which a media source records its camera.
const std::array<std::string_view, 2>& GetCameraTrackNames();

// Whether the track is a camera track: equal to one of the names, byte for byte.
bool IsCameraTrack(std::string_view track);

} // namespace zu::dlvo::exporter
