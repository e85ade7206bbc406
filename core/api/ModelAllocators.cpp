/*
 * Exports the C-linkage allocators of the core model: enumerators, slates, media sources, takes,
 * contexts and their collections, time points, timecodes and their ranges. Each body runs inside
 * NullOnException, so an exception becomes a null return and never crosses the interface. Text
 * arrives as a pointer with a length and goes through TextArgument. The value built in place is
 * passed to Wrap, whose result is the interface pointer returned to the caller. Range allocators
 * and enumerators accept only the core's own concrete types, checked with dynamic_cast.
 */
#include "zu/api/ModelAllocators.h"

#include "api/Arguments.h"
#include "api/NullOnException.h"
#include "api/RuntimeAllocatorWrapper.h"
#include "take/Collections.h"
#include "take/MediaSource.h"
#include "take/Take.h"

using namespace zu;
using zu::api::NullOnException;
namespace take = zu::dlvo::take;

extern "C" utility::IEnumerator<const char*>*
ZuTrackEnumeratorAllocator(const take::IMediaSource* mediaSource)
{
    return NullOnException(
        [&]() -> utility::IEnumerator<const char*>*
        {
            // A null or foreign IMediaSource fails the cast, so the caller gets null rather than
            // an enumerator.
            const auto* own = dynamic_cast<const take::MediaSource*>(mediaSource);
            return own != nullptr ? own->CreateTrackEnumerator() : nullptr;
        });
}

extern "C" utility::IEnumerator<take::IMediaSource*>* ZuMediaSourceEnumeratorAllocator(take::ITake* take)
{
    return NullOnException(
        [&]() -> utility::IEnumerator<take::IMediaSource*>*
        {
            auto* own = dynamic_cast<take::Take*>(take);
            return own != nullptr ? own->CreateMediaSourceEnumerator() : nullptr;
        });
}

extern "C" utility::IEnumerator<take::ITake*>* ZuTakeEnumeratorAllocator(take::ITakeCollection* collection)
{
    return NullOnException(
        [&]() -> utility::IEnumerator<take::ITake*>*
        {
            auto* own = dynamic_cast<take::TakeCollection*>(collection);
            return own != nullptr ? own->CreateEnumerator() : nullptr;
        });
}

extern "C" utility::IEnumerator<take::IContext*>*
ZuContextEnumeratorAllocator(take::IContextCollection* collection)
{
    return NullOnException(
        [&]() -> utility::IEnumerator<take::IContext*>*
        {
            auto* own = dynamic_cast<take::ContextCollection*>(collection);
            return own != nullptr ? own->CreateEnumerator() : nullptr;
        });
}

using zu::api::TextArgument;
using zu::api::Wrap;

extern "C" take::ISlate* ZuSlateAllocator(const char* project, uint32_t projectLength, const char* episode,
                                          uint32_t episodeLength, const char* sequence,
                                          uint32_t sequenceLength, const char* shot, uint32_t shotLength,
                                          int32_t takeNumber, const char* date, uint32_t dateLength,
                                          const char* company, uint32_t companyLength, const char* show,
                                          uint32_t showLength, const char* author, uint32_t authorLength,
                                          const char* userComment, uint32_t userCommentLength)
{
    return NullOnException(
        [&]() -> take::ISlate*
        {
            // Each text field is paired with its own length, and the take number is passed through
            // unchanged between shot and date, in the order the Slate constructor takes them.
            return Wrap<take::ISlate>(
                take::Slate(TextArgument(project, projectLength), TextArgument(episode, episodeLength),
                            TextArgument(sequence, sequenceLength), TextArgument(shot, shotLength),
                            takeNumber, TextArgument(date, dateLength), TextArgument(company, companyLength),
                            TextArgument(show, showLength), TextArgument(author, authorLength),
                            TextArgument(userComment, userCommentLength)));
        });
}

extern "C" take::ISlate* ZuSlateAllocatorDefault()
{
    // The lambda captures nothing because a default Slate needs no arguments.
    return NullOnException([]() -> take::ISlate* { return Wrap<take::ISlate>(take::Slate()); });
}

extern "C" take::IMediaSource* ZuMediaSourceAllocator(const char* type, uint32_t typeLength,
                                                      const char* version, uint32_t versionLength,
                                                      const char* name, uint32_t nameLength,
                                                      const char* description, uint32_t descriptionLength)
{
    return NullOnException(
        [&]() -> take::IMediaSource*
        {
            // Only type and version are checked for null; name and description go to TextArgument
            // as given.
            if (type == nullptr || version == nullptr)
            {
                return nullptr;
            }
            // The second constructor argument is fixed at 0, so callers of this export cannot set
            // it.
            return Wrap<take::IMediaSource>(take::MediaSource(
                TextArgument(type, typeLength), 0, TextArgument(version, versionLength),
                TextArgument(name, nameLength), TextArgument(description, descriptionLength)));
        });
}

extern "C" take::IMediaSource* ZuMediaSourceDefaultAllocator()
{
    return NullOnException([]() -> take::IMediaSource*
                           { return Wrap<take::IMediaSource>(take::MediaSource()); });
}

extern "C" take::ITake* ZuTakeAllocator()
{
    return NullOnException([]() -> take::ITake* { return Wrap<take::ITake>(take::Take()); });
}

extern "C" take::ITake* ZuTakeAllocatorForSession(int64_t sessionId, const char* project,
                                                  uint32_t projectLength)
{
    // The session id is passed through unchecked; only the project text goes through TextArgument.
    return NullOnException(
        [&]() -> take::ITake*
        { return Wrap<take::ITake>(take::Take(sessionId, TextArgument(project, projectLength))); });
}

extern "C" take::ITakeCollection* ZuTakeCollectionAllocator()
{
    return NullOnException([]() -> take::ITakeCollection*
                           { return Wrap<take::ITakeCollection>(take::TakeCollection()); });
}

extern "C" take::IContext* ZuContextDefaultAllocator()
{
    return NullOnException([]() -> take::IContext* { return Wrap<take::IContext>(take::Context()); });
}

extern "C" take::IContextCollection* ZuContextCollectionAllocator()
{
    return NullOnException([]() -> take::IContextCollection*
                           { return Wrap<take::IContextCollection>(take::ContextCollection()); });
}

extern "C" time::ITimePoint* ZuTimePointAllocator(int64_t milliseconds, int32_t seconds, int32_t minutes,
                                                  int32_t hours, int32_t day, int32_t month, int32_t year)
{
    // Fields go to TimePoint smallest unit first, from milliseconds up to year, and no range is
    // checked here.
    return NullOnException(
        [&]() -> time::ITimePoint* {
            return Wrap<time::ITimePoint>(
                time::TimePoint(milliseconds, seconds, minutes, hours, day, month, year));
        });
}

extern "C" time::ITimePoint* ZuTimePointAllocatorDefault()
{
    return NullOnException([]() -> time::ITimePoint* { return Wrap<time::ITimePoint>(time::TimePoint()); });
}

extern "C" time::ITimePointRange* ZuTimePointRangeAllocator(const time::ITimePoint* start,
                                                            const time::ITimePoint* end)
{
    return NullOnException(
        [&]() -> time::ITimePointRange*
        {
            // Both ends must be the core's own TimePoint; if either is null or of another
            // implementation, null is returned and no range is built.
            const auto* ownStart = dynamic_cast<const time::TimePoint*>(start);
            const auto* ownEnd = dynamic_cast<const time::TimePoint*>(end);
            if (ownStart == nullptr || ownEnd == nullptr)
            {
                return nullptr;
            }
            return Wrap<time::ITimePointRange>(time::TimePointRange(*ownStart, *ownEnd));
        });
}

extern "C" time::ITimePointRange* ZuTimePointRangeAllocatorDefault()
{
    return NullOnException([]() -> time::ITimePointRange*
                           { return Wrap<time::ITimePointRange>(time::TimePointRange()); });
}

extern "C" time::ITimecode* ZuTimecodeAllocator(uint16_t hours, uint16_t minutes, uint32_t seconds,
                                                uint8_t frames, uint8_t field, bool dropFrame,
                                                bool interlaced)
{
    return NullOnException(
        [&]() -> time::ITimecode*
        {
            // Only field values 0 and 1 pass: field 2, for example, returns null before any
            // Timecode is made, while hours, minutes, seconds and frames are not checked here.
            if (field > 1)
            {
                return nullptr;
            }
            return Wrap<time::ITimecode>(
                time::Timecode(hours, minutes, seconds, frames, field, dropFrame, interlaced));
        });
}

extern "C" time::ITimecode* ZuTimecodeAllocatorDefault()
{
    return NullOnException([]() -> time::ITimecode* { return Wrap<time::ITimecode>(time::Timecode()); });
}

extern "C" time::ITimecodeRange* ZuTimecodeRangeAllocator(const time::ITimecode* start,
                                                          const time::ITimecode* end)
{
    return NullOnException(
        [&]() -> time::ITimecodeRange*
        {
            // As with time point ranges, both ends must be the core's own Timecode or the result
            // is null.
            const auto* ownStart = dynamic_cast<const time::Timecode*>(start);
            const auto* ownEnd = dynamic_cast<const time::Timecode*>(end);
            if (ownStart == nullptr || ownEnd == nullptr)
            {
                return nullptr;
            }
            return Wrap<time::ITimecodeRange>(time::TimecodeRange(*ownStart, *ownEnd));
        });
}

extern "C" time::ITimecodeRange* ZuTimecodeRangeAllocatorDefault()
{
    return NullOnException([]() -> time::ITimecodeRange*
                           { return Wrap<time::ITimecodeRange>(time::TimecodeRange()); });
}

// Lets a program check that it links against the core library at all.
extern "C" bool ZuApiTestLinkage()
{
    // The caller's check succeeds once this symbol resolves and runs; the return value carries
    // nothing else.
    return true;
}
