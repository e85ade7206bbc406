/*
 * Builds the typed shared values a status holds and assembles the recorder's default status from
 * them. Booleans, integers, doubles and ProcessState go into trivial holders sized to their type,
 * while text and takes go into non-trivial holders; MakeSharedValue wraps each holder as a shared
 * value. CreateDefaultStatus pairs a value with each standard topic and turns the list into one
 * compound object.
 */
#include "app/StatusValues.h"

#include "app/DefaultSlate.h"
#include "containers/Builders.h"
#include "take/ReadTake.h"
#include "zu/containers/Allocators.h"

#include <array>
#include <utility>

namespace zu::dlvo::app
{
namespace
{
using containers::ISharedTypelessObject;
using containers::IUniqueTypelessObject;
using utility::OwnedPtr;
} // namespace

OwnedPtr<ISharedTypelessObject> MakeBoolStatus(bool value)
{
    return containers::MakeSharedTrivialValue(value);
}

OwnedPtr<ISharedTypelessObject> MakeUInt32Status(std::uint32_t value)
{
    return containers::MakeSharedTrivialValue(value);
}

OwnedPtr<ISharedTypelessObject> MakeUInt64Status(std::uint64_t value)
{
    return containers::MakeSharedTrivialValue(value);
}

OwnedPtr<ISharedTypelessObject> MakeDoubleStatus(double value)
{
    return containers::MakeSharedTrivialValue(value);
}

OwnedPtr<ISharedTypelessObject> MakeProcessStateStatus(ProcessState value)
{
    // The static_assert in MakeSharedTrivialValue allows only 1-, 4- or 8-byte types;
    // ProcessState's std::int32_t base gives 4.
    return containers::MakeSharedTrivialValue(value);
}

OwnedPtr<ISharedTypelessObject> MakeTextStatus(std::string text)
{
    return containers::MakeStringValue(std::move(text));
}

OwnedPtr<ISharedTypelessObject> MakeCompoundStatus(OwnedPtr<containers::ICompoundObject>&& compound)
{
    return containers::MakeCompoundValue(std::move(compound));
}

OwnedPtr<ISharedTypelessObject> MakeTakeStatus(const take::Take& take)
{
    // The take is copied to the heap, and the type label set next lets readers recognise the data
    // as a take::Take.
    OwnedPtr<IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    unique->SetData(new take::Take(take));
    unique->SetValueTypeInfo(utility::TypeInfoOf<take::Take>());
    return containers::MakeSharedValue(std::move(unique));
}

utility::OwnedPtr<containers::ICompoundObject> CreateDefaultStatus()
{
    // This slate supplies the default value of kSlate below.
    take::DefaultSlateProvider slateProvider;
    const take::Slate slate = slateProvider.GetSlate();
    using namespace topics;
    // The size must match the 19 initialisers; a larger size would add entries with a null value
    // and an empty name.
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
    // All topics here are distinct, so every entry is stored. The array keeps its own values and
    // is destroyed on return, leaving the compound with its sharers.
    return containers::MakeCompound(entries);
}
} // namespace zu::dlvo::app
