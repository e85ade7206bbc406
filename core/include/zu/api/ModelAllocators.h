#pragma once

// Plain exports of ZuDelvoAPI that create model objects. Every object returned is made, copied and freed by
// ZuDelvoAPI's own code: give it back through Release (enumerators through their virtual destructor).
// Text arguments come as {text, maximum length} pairs: a null text is empty, otherwise at most the maximum
// number of bytes is read, and never past a terminating NUL. Object arguments are accepted only when they
// are ZuDelvoAPI's own model classes; a null or foreign object gives null.

#include "ZuDelvoExport.h"
#include "zu/take/IContext.h"
#include "zu/take/IContextCollection.h"
#include "zu/take/IMediaSource.h"
#include "zu/take/ISlate.h"
#include "zu/take/ITake.h"
#include "zu/take/ITakeCollection.h"
#include "zu/time/ITimePoint.h"
#include "zu/time/ITimePointRange.h"
#include "zu/time/ITimecode.h"
#include "zu/time/ITimecodeRange.h"
#include "zu/utility/IEnumerator.h"

#include <cstdint>

extern "C"
{
    // Fields are clamped; a year before 1970 gives time point 0.
    ZU_DELVO_API zu::time::ITimePoint* ZuTimePointAllocator(int64_t milliseconds, int32_t seconds,
                                                            int32_t minutes, int32_t hours, int32_t day,
                                                            int32_t month, int32_t year);
    ZU_DELVO_API zu::time::ITimePoint* ZuTimePointAllocatorDefault();
    ZU_DELVO_API zu::time::ITimePointRange* ZuTimePointRangeAllocator(const zu::time::ITimePoint* start,
                                                                      const zu::time::ITimePoint* end);
    ZU_DELVO_API zu::time::ITimePointRange* ZuTimePointRangeAllocatorDefault();

    // Null when field is neither 0 nor 1.
    ZU_DELVO_API zu::time::ITimecode* ZuTimecodeAllocator(uint16_t hours, uint16_t minutes, uint32_t seconds,
                                                          uint8_t frames, uint8_t field, bool dropFrame,
                                                          bool interlaced);
    ZU_DELVO_API zu::time::ITimecode* ZuTimecodeAllocatorDefault();
    ZU_DELVO_API zu::time::ITimecodeRange* ZuTimecodeRangeAllocator(const zu::time::ITimecode* start,
                                                                    const zu::time::ITimecode* end);
    ZU_DELVO_API zu::time::ITimecodeRange* ZuTimecodeRangeAllocatorDefault();

    ZU_DELVO_API zu::dlvo::take::ISlate*
    ZuSlateAllocator(const char* project, uint32_t projectLength, const char* episode, uint32_t episodeLength,
                     const char* sequence, uint32_t sequenceLength, const char* shot, uint32_t shotLength,
                     int32_t takeNumber, const char* date, uint32_t dateLength, const char* company,
                     uint32_t companyLength, const char* show, uint32_t showLength, const char* author,
                     uint32_t authorLength, const char* userComment, uint32_t userCommentLength);
    ZU_DELVO_API zu::dlvo::take::ISlate* ZuSlateAllocatorDefault();

    // Id 0, no tracks, empty metadata; null when the type or version text is null.
    ZU_DELVO_API zu::dlvo::take::IMediaSource*
    ZuMediaSourceAllocator(const char* type, uint32_t typeLength, const char* version, uint32_t versionLength,
                           const char* name, uint32_t nameLength, const char* description,
                           uint32_t descriptionLength);
    ZU_DELVO_API zu::dlvo::take::IMediaSource* ZuMediaSourceDefaultAllocator();

    // The enumerators stand on the first element and refer to the source's list, which must outlive them
    // unchanged.
    ZU_DELVO_API zu::utility::IEnumerator<const char*>*
    ZuTrackEnumeratorAllocator(const zu::dlvo::take::IMediaSource* mediaSource);
    ZU_DELVO_API zu::utility::IEnumerator<zu::dlvo::take::IMediaSource*>*
    ZuMediaSourceEnumeratorAllocator(zu::dlvo::take::ITake* take);

    ZU_DELVO_API zu::dlvo::take::ITake* ZuTakeAllocator();
    // Nil id, all else default.
    ZU_DELVO_API zu::dlvo::take::ITake* ZuTakeAllocatorForSession(int64_t sessionId, const char* project,
                                                                  uint32_t projectLength);
    ZU_DELVO_API zu::dlvo::take::ITakeCollection* ZuTakeCollectionAllocator();
    ZU_DELVO_API zu::utility::IEnumerator<zu::dlvo::take::ITake*>*
    ZuTakeEnumeratorAllocator(zu::dlvo::take::ITakeCollection* collection);

    // Retarget sensor size and film offset 0, retarget mode 2, no ranges.
    ZU_DELVO_API zu::dlvo::take::IContext* ZuContextDefaultAllocator();
    ZU_DELVO_API zu::dlvo::take::IContextCollection* ZuContextCollectionAllocator();
    ZU_DELVO_API zu::utility::IEnumerator<zu::dlvo::take::IContext*>*
    ZuContextEnumeratorAllocator(zu::dlvo::take::IContextCollection* collection);

    // True: lets a program check that it links against ZuDelvoAPI.
    ZU_DELVO_API bool ZuApiTestLinkage();
}
