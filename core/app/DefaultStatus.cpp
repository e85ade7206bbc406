/*
 * Builds the status tree a recorder starts with. It has nineteen topics set to idle values: false,
 * zero, empty texts, an empty sources group, a nil take and Idle process states. The slate topic
 * is filled from a short-lived DefaultSlateProvider, so its date is the UTC date of this call.
 */
#include "app/DefaultStatus.h"

#include "app/DefaultSlate.h"
#include "app/DefaultSlateProvider.h"
#include "app/StatusTopics.h"
#include "app/StatusValues.h"
#include "containers/Builders.h"
#include "take/Take.h"
#include "zu/containers/Allocators.h"

#include <array>

namespace zu::dlvo::app
{
utility::OwnedPtr<containers::ICompoundObject> CreateDefaultStatus()
{
    // A local provider is enough: only one copy of its slate is needed, and CreateDefaultSlate
    // reads it before the function returns.
    take::DefaultSlateProvider slateProvider;
    const take::Slate slate = slateProvider.GetSlate();
    using namespace topics;
    const std::array<containers::NamedValue, 19> entries{{
        {MakeCompoundStatus(utility::OwnedPtr<containers::ICompoundObject>(ZuCompoundObjectAllocator())),
         kSources},
        {MakeBoolStatus(false), kIsRecording},
        {MakeUInt64Status(0), kRemainingDiskSpace},
        {MakeUInt64Status(0), kOccupiedDiskSpace},
        {MakeDoubleStatus(0.0), kRemainingRecordingTime},
        {MakeUInt64Status(0), kBandwidth},
        {MakeTextStatus(take::Take::kNilId), kRecordingId},
        {MakeTakeStatus(take::Take()), kRecordingTake},
        {MakeTextStatus("A"), kSlateCamera},
        {MakeTextStatus(""), kSlateClipName},
        {MakeBoolStatus(true), kSlateDetectClipNameSource},
        {MakeCompoundStatus(CreateDefaultSlate(slate)), kSlate},
        {MakeProcessStateStatus(ProcessState::Idle), kBackupState},
        {MakeDoubleStatus(0.0), kBackupProgress},
        {MakeTextStatus(""), kBackupErrorMessage},
        {MakeTextStatus(""), kBackupTarget},
        {MakeProcessStateStatus(ProcessState::Idle), kCleanupState},
        {MakeDoubleStatus(0.0), kCleanupProgress},
        {MakeTextStatus(""), kCleanupErrorMessage},
    }};
    // Entry names come from the topics constants; their order here is only the order they are
    // added in.
    return containers::MakeCompound(entries);
}
} // namespace zu::dlvo::app
