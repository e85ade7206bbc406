#pragma once

#include "query/Query.h"
#include "take/Context.h"
#include "take/MediaSource.h"
#include "take/Take.h"

#include <cstdint>
#include <string_view>

namespace zu::dlvo::query
{

// The sample queries of one track of a take's media source, from the recordings root down to the
// samples of "<track>.herd". The texts taken from the take are escaped before they become name filters,
// so a take file cannot change what the filters match; the filters still search anywhere in a name.

// The samples whose timecode lies in the take's available timecode range.
QueryPtr CreateTrackQueryByTimecode(const take::Take& take, const take::MediaSource& source,
                                    std::string_view track);

// The samples whose arrival time lies in the take's available time-point range.
QueryPtr CreateTrackQueryByArrivalTime(const take::Take& take, const take::MediaSource& source,
                                       std::string_view track);

// The samples of the context's ranges, clamped into the take's; null (after an ERROR log line) when the
// context lacks its timecode or time-point range.
QueryPtr CreateTrackQueryForContext(const take::Take& take, const take::MediaSource& source,
                                    std::string_view track, const take::Context& context);

// Two frame periods in whole milliseconds: 2 * trunc(1000 / rate); 0 for a rate that is not positive and
// finite or whose period does not fit.
uint64_t TrackQueryMargin(double frameRate);

} // namespace zu::dlvo::query
