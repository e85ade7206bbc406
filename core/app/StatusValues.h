#pragma once

#include "containers/PlainTypeNames.h"
#include "take/Take.h"
#include "zu/containers/ICompoundObject.h"
#include "zu/containers/ISharedTypelessObject.h"
#include "zu/utility/OwnedPtr.h"
#include "zu/utility/TypeInfo.h"

#include <cstdint>
#include <string>

namespace zu::dlvo::app
{
// The state of a background process of the recorder (backup, clean-up), stored in four bytes.
enum class ProcessState : std::int32_t
{
    Running = 0,
    Succeeded = 1,
    Failed = 2,
    Idle = 3,
};
} // namespace zu::dlvo::app

ZU_DEFINE_TYPE_NAME(zu::dlvo::app::ProcessState, "zu::dlvo::app::ProcessState");

// The standard status topics of the recorder; the text before the first '/' names the group.
namespace zu::dlvo::app::topics
{
inline constexpr const char* kHarrowenGroup = "harrowen";
inline constexpr const char* kRestApiGroup = "restAPI";

inline constexpr const char* kSources = "harrowen/sources";
inline constexpr const char* kIsRecording = "harrowen/state/isRecording";
inline constexpr const char* kRemainingDiskSpace = "harrowen/remainingDiskSpace";
inline constexpr const char* kOccupiedDiskSpace = "harrowen/occupiedDiskSpace";
inline constexpr const char* kRemainingRecordingTime = "harrowen/remainingRecordingTime";
inline constexpr const char* kBandwidth = "harrowen/bandwidth";
inline constexpr const char* kRecordingId = "harrowen/recording/id";
inline constexpr const char* kRecordingTake = "harrowen/recording/take";
inline constexpr const char* kSlateCamera = "restAPI/slate/camera";
inline constexpr const char* kSlateClipName = "restAPI/slate/clipName";
inline constexpr const char* kSlateDetectClipNameSource = "restAPI/slate/detectClipNameSource";
inline constexpr const char* kSlate = "restAPI/slate/slate";
inline constexpr const char* kBackupState = "harrowen/backup/state";
inline constexpr const char* kBackupProgress = "harrowen/backup/progress";
inline constexpr const char* kBackupErrorMessage = "harrowen/backup/error/message";
inline constexpr const char* kBackupTarget = "harrowen/backup/target";
inline constexpr const char* kCleanupState = "harrowen/cleanup/state";
inline constexpr const char* kCleanupProgress = "harrowen/cleanup/progress";
inline constexpr const char* kCleanupErrorMessage = "harrowen/cleanup/error/message";
} // namespace zu::dlvo::app::topics

// Builders of the values a status holds, each a new shared value labelled with its type, and the standard
// status they make.
namespace zu::dlvo::app
{
utility::OwnedPtr<containers::ISharedTypelessObject> MakeBoolStatus(bool value);
utility::OwnedPtr<containers::ISharedTypelessObject> MakeUInt32Status(std::uint32_t value);
utility::OwnedPtr<containers::ISharedTypelessObject> MakeUInt64Status(std::uint64_t value);
utility::OwnedPtr<containers::ISharedTypelessObject> MakeDoubleStatus(double value);
utility::OwnedPtr<containers::ISharedTypelessObject> MakeProcessStateStatus(ProcessState value);
utility::OwnedPtr<containers::ISharedTypelessObject> MakeTextStatus(std::string text);
// Takes the compound object over; the handle is emptied.
utility::OwnedPtr<containers::ISharedTypelessObject>
MakeCompoundStatus(utility::OwnedPtr<containers::ICompoundObject>&& compound);
// Holds a copy of the take.
utility::OwnedPtr<containers::ISharedTypelessObject> MakeTakeStatus(const take::Take& take);

// The standard status topics with their default values, grouped under "harrowen" and "restAPI".
utility::OwnedPtr<containers::ICompoundObject> CreateDefaultStatus();
} // namespace zu::dlvo::app
