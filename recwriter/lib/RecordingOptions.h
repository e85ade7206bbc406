#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace zu::recwriter
{

// What a synthetic recording holds: one project and session, one camera media source with a "Camera"
// track (and optionally a "PointCloud" track), and takes one after another.
struct RecordingOptions
{
    std::filesystem::path root;
    std::string project = "Demo";
    int64_t sessionId = 1234;

    int takeCount = 1;
    uint64_t framesPerTake = 50;
    double frameRate = 25.0;
    // Seconds between the end of one take and the start of the next.
    int64_t gapSeconds = 60;

    // Media source: folder "<type>_<version>/<id>".
    std::string mediaSourceType = "ZuviCamera";
    std::string mediaSourceVersion = "1";
    int32_t mediaSourceId = 2;
    std::map<std::string, std::string> mediaSourceMetadata{{"lens", "Zoom 18-80"}, {"rig", "Crane A"}};

    // The lens model of every camera sample: -1 for none, else a lens-model type (0 to 13). Its parameters
    // start with the focal lengths and the image centre; the rest follow the type's own layout.
    int32_t distortionType = 12;
    bool pointCloud = false;
    // Points per cloud; one cloud per second of recording.
    int pointsPerCloud = 64;

    // Arrival of the first recorded sample of the first take (ms since 1970 UTC) and its timecode. A start
    // shortly before midnight (23:59:59:00, or an arrival at 23:59:59 UTC) gives takes that cross it.
    int64_t firstArrival = 1709622489045; // 2024-03-05T07:08:09.045Z
    uint16_t startHours = 10;
    uint16_t startMinutes = 0;
    uint16_t startSeconds = 0;
    uint8_t startFrames = 0;

    // Drop-frame timecodes; unset: drop-frame exactly for the 29.97 and 59.94 fps rates, as cameras count.
    std::optional<bool> dropFrame;
    // Interlaced takes: frame mode "Interlaced", interlaced timecodes, one camera sample per field (two per
    // frame, the second with field 1).
    bool interlaced = false;
    // Point clouds per second of the "PointCloud" track; its user headers carry this rate.
    double pointCloudRate = 1.0;
    // Camera samples (and point clouds) also over the margins of the available range, which reaches one
    // second beyond the recorded range on both sides; otherwise they cover the recorded range only.
    bool samplesOverAvailableRange = false;

    // Seeds the take ids and the motion of each take, so the same options write the same bytes.
    uint64_t seed = 1;
};

// What makes the options unusable, naming the option ("--frames" and so on); nothing when they are
// usable.
std::optional<std::string> FindOptionProblem(const RecordingOptions& options);

// Whether the takes carry drop-frame timecodes.
bool UsesDropFrame(const RecordingOptions& options);

} // namespace zu::recwriter
