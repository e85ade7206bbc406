/*
 * Builds sample queries for one track of a take's media source. TrackFactory turns the take and
 * source texts into escaped name filters for the folder levels and the "<track>.herd" file.
 * MakeQuery then sets the Data component and wraps the finished component list in a shared const
 * Query. The three public functions differ only in their Data predicates: a timecode range, an
 * arrival-time range, or both taken from a context and limited by the take's ranges.
 */
#include "query/TrackQueries.h"

#include "log/Log.h"
#include "query/Predicates.h"
#include "query/QueryFactory.h"

#include <cmath>
#include <limits>
#include <string>

namespace zu::dlvo::query
{
namespace
{

// The folder and file filters that lead from the recordings root to the track's recording file.
QueryFactory TrackFactory(const take::Take& take, const take::MediaSource& source, std::string_view track)
{
    // SetPredicate returns the factory, so the levels chain. The session and media ids are cast to
    // unsigned integers, so to_string gives plain decimal digits.
    QueryFactory factory;
    factory.SetPredicate("Project", EscapeRegex(take.GetProject()))
        .SetPredicate("Session", std::to_string(static_cast<uint64_t>(take.GetSessionId())))
        .SetPredicate("MediaSourceType",
                      EscapeRegex(source.GetType()) + "_" + EscapeRegex(source.GetVersion()))
        .SetPredicate("MediaId", std::to_string(static_cast<uint32_t>(source.GetId())))
        .SetPredicate("File", EscapeRegex(track) + ".herd");
    return factory;
}

QueryPtr MakeQuery(QueryFactory& factory, std::vector<PredicatePtr> dataPredicates)
{
    // The factory is taken by reference and changed here. Each caller builds its own from
    // TrackFactory, so one query's Data predicates never carry into another.
    factory.SetComponent(Component{"Data", std::move(dataPredicates)});
    return std::make_shared<const Query>(factory.Create());
}

// Moves a millisecond time earlier or later by the margin, stopping at the int64 limits instead of
// overflowing.
int64_t SaturatingShift(int64_t milliseconds, uint64_t margin, bool later)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // A margin above INT64_MAX is first cut to INT64_MAX, so step is never negative.
    const int64_t step = margin > static_cast<uint64_t>(kMax) ? kMax : static_cast<int64_t>(margin);
    if (later)
    {
        // The bound is tested before adding; kMax - step cannot overflow because step >= 0. With
        // milliseconds = kMax - 10 and step 40 this returns kMax.
        return milliseconds > kMax - step ? kMax : milliseconds + step;
    }
    // kMin + step cannot overflow for step >= 0, so the subtraction only happens when it fits.
    return milliseconds < kMin + step ? kMin : milliseconds - step;
}

// The recorded time points widened by the margin when the recorded timecodes hold the context's,
// otherwise the available time points.
time::TimePointRange ArrivalWindow(const take::Take& take, const time::TimecodeRange& contextTimecodes)
{
    // The widened recorded range is used only when the context's timecodes lie wholly inside the
    // recorded ones.
    const time::TimecodeRange& recordedTimecodes = *take.GetMasterTimecodeRangeRecorded();
    if (!recordedTimecodes.Contains(&contextTimecodes))
    {
        // Otherwise the take's whole available time-point range is used, without widening.
        return *take.GetMasterTimePointRangeAvailable();
    }
    const time::TimePointRange& recorded = *take.GetMasterTimePointRangeRecorded();
    // At 25 fps the margin is 80 ms, so a recorded range of 1000..5000 ms becomes 920..5080 ms.
    const uint64_t margin = TrackQueryMargin(take.GetFrameRate());
    return time::TimePointRange(
        time::TimePoint(SaturatingShift(recorded.GetStart()->GetMillisecondsSinceEpoch(), margin, false)),
        time::TimePoint(SaturatingShift(recorded.GetEnd()->GetMillisecondsSinceEpoch(), margin, true)));
}

} // namespace

uint64_t TrackQueryMargin(double frameRate)
{
    // NaN, infinities, zero and negative rates all give no margin, before any division.
    if (!std::isfinite(frameRate) || frameRate <= 0.0)
    {
        return 0;
    }
    // At 29.97 fps the period is about 33.37 ms; it is truncated to 33, giving a margin of 66.
    const double period = 1000.0 / frameRate;
    // 2^64 as a double; periods at or beyond it do not convert.
    constexpr double kLimit = 18446744073709551616.0;
    // A tiny positive rate such as 1e-300 gives an infinite or huge period. Converting such a
    // double to uint64_t is undefined, so it is turned away first.
    if (!std::isfinite(period) || period >= kLimit)
    {
        return 0;
    }
    const auto whole = static_cast<uint64_t>(period);
    // Doubling saturates at the uint64 maximum instead of wrapping.
    return whole > std::numeric_limits<uint64_t>::max() / 2 ? std::numeric_limits<uint64_t>::max()
                                                            : whole * 2;
}

QueryPtr CreateTrackQueryByTimecode(const take::Take& take, const take::MediaSource& source,
                                    std::string_view track)
{
    QueryFactory factory = TrackFactory(take, source, track);
    // Both ends of the take's available timecode range are dereferenced, so the take must have
    // that range and its ends.
    const time::TimecodeRange& available = *take.GetMasterTimecodeRangeAvailable();
    return MakeQuery(factory,
                     {std::make_shared<HeaderTCPredicate>(*available.GetStart(), *available.GetEnd())});
}

QueryPtr CreateTrackQueryByArrivalTime(const take::Take& take, const take::MediaSource& source,
                                       std::string_view track)
{
    QueryFactory factory = TrackFactory(take, source, track);
    const time::TimePointRange& available = *take.GetMasterTimePointRangeAvailable();
    return MakeQuery(factory, {std::make_shared<HeaderArrivalTimePredicate>(
                                  available.GetStart()->GetMillisecondsSinceEpoch(),
                                  available.GetEnd()->GetMillisecondsSinceEpoch())});
}

QueryPtr CreateTrackQueryForContext(const take::Take& take, const take::MediaSource& source,
                                    std::string_view track, const take::Context& context)
{
    // Either range may be missing from a context. Both are needed, because the query filters on
    // timecode and arrival time together.
    const time::TimecodeRange* contextTimecodes = context.GetTimecodeRange();
    const time::TimePointRange* contextTimePoints = context.GetTimePointRange();
    if (contextTimecodes == nullptr || contextTimePoints == nullptr)
    {
        log::Log(log::Level::Error, "DelvoAPI",
                 "TimecodeRange and TimePointRange of Context are invalid. Aborting Export process..");
        return nullptr;
    }
    // The context's time points are combined with the arrival window: the recorded range widened
    // by two frame periods, or the available range.
    const time::TimePointRange arrival(*contextTimePoints, ArrivalWindow(take, *contextTimecodes));
    // The context's timecodes are combined with the take's available timecode range.
    const time::TimecodeRange timecodes(*contextTimecodes, *take.GetMasterTimecodeRangeAvailable());

    QueryFactory factory = TrackFactory(take, source, track);
    return MakeQuery(
        factory,
        {std::make_shared<HeaderTCPredicate>(*timecodes.GetStart(), *timecodes.GetEnd()),
         std::make_shared<HeaderArrivalTimePredicate>(arrival.GetStart()->GetMillisecondsSinceEpoch(),
                                                      arrival.GetEnd()->GetMillisecondsSinceEpoch())});
}

} // namespace zu::dlvo::query
