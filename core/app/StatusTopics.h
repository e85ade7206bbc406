/*
 * String constants naming the status topics; each full topic begins with one of the two group
 * names followed by '/'.
 */
#pragma once

// The standard status topics of the recorder; the text before the first '/' names the group.
namespace zu::dlvo::app::topics
{
// Each group constant equals the first segment of the topics listed below it.
inline constexpr const char* kHarrowenGroup = "harrowen";
inline constexpr const char* kRestApiGroup = "restAPI";

inline constexpr const char* kSources = "harrowen/sources";
// Topics vary in depth: this one has three segments, with "state" between the group and the leaf.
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
// The leaf repeats its parent segment, so this topic is distinct from the siblings camera,
// clipName and detectClipNameSource under "restAPI/slate".
inline constexpr const char* kSlate = "restAPI/slate/slate";
inline constexpr const char* kBackupState = "harrowen/backup/state";
inline constexpr const char* kBackupProgress = "harrowen/backup/progress";
// Error messages sit one level deeper than the matching state and progress topics, under an extra
// "error" segment.
inline constexpr const char* kBackupErrorMessage = "harrowen/backup/error/message";
inline constexpr const char* kBackupTarget = "harrowen/backup/target";
inline constexpr const char* kCleanupState = "harrowen/cleanup/state";
inline constexpr const char* kCleanupProgress = "harrowen/cleanup/progress";
inline constexpr const char* kCleanupErrorMessage = "harrowen/cleanup/error/message";
} // namespace zu::dlvo::app::topics
