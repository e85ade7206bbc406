#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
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

    // The lens model of every camera sample: -1 for none, else a lens-model type whose parameters
    // start with the focal lengths and the image centre.
    int32_t distortionType = 12;
    bool pointCloud = false;
    // Points per cloud; one cloud per second of recording.
    int pointsPerCloud = 64;

    // Arrival of the first sample of the first take (ms since 1970 UTC) and its timecode.
    int64_t firstArrival = 1709622489045; // 2024-03-05T07:08:09.045Z
    uint16_t startHours = 10;

    // Seeds the take ids and the motion of each take, so the same options write the same bytes.
    uint64_t seed = 1;
};

} // namespace zu::recwriter
