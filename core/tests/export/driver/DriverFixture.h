/*
 * Sets up what the export driver tests share on disk: a take whose one media source names track
 * files under a temporary recordings folder, an output pattern that expands below a temporary
 * outputs folder, and helpers that read back what was written. A test fills a CameraTrackBuilder
 * with AddCameras, stores it with WriteTrack under a track name that MakeTake lists, hands
 * MakeTake, MakeOutput and RecordingsNode to the exporter, then inspects OutputFiles.
 * CameraOutputs builds the preference set for the camera outputs, and JsonFrameNumbers reads the
 * frame labels back out of a JSON track.
 */
#pragma once

#include "TestCameras.h"
#include "api/OutputConfig.h"
#include "containers/Builders.h"
#include "preferences/PreferenceValues.h"
#include "query/NodeKinds.h"
#include "take/Take.h"
#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace zu::testing
{
// Lets gtest print a CapturedError as its value, category and message when an expectation on error
// records fails.
inline void PrintTo(const CapturedError& error, std::ostream* out)
{
    *out << "{" << error.value << ", " << error.category << ", \"" << error.message << "\"}";
}
} // namespace zu::testing

namespace zu::dlvo::testing
{

// Arrival time of the first sample in milliseconds; later samples arrive 40 ms apart, one per
// frame at 25 fps.
inline constexpr int64_t kFirstArrival = 1709622489000;
// 10 * 3600 * 25 = 900000, the frame count of 10:00:00:00 at 25 fps.
inline constexpr uint64_t kStartFrame = 10 * 3600 * 25; // 10:00:00:00 at 25 fps
// 50 frames, two seconds: the take's timecodes run from kStartFrame to kStartFrame + 49.
inline constexpr uint64_t kTakeFrames = 50;

// A recordings folder with one take of one media source (ZuviCamera_1/2 of Demo/1234) whose tracks are
// written sample by sample with the track builder, and an output folder beside it.
class DriverFixture
{
public:
    DriverFixture() : recordings("zu-driver-rec"), outputs("zu-driver-out") {}

    // Camera samples at 25 fps from 10:00:00:00 + first, 40 ms apart.
    static void AddCameras(zu::testing::CameraTrackBuilder& builder, uint64_t first, uint64_t count)
    {
        // The same symmetric type 12 camera is written for every sample; only the timecode and the
        // arrival change.
        utility::geometry::Camera camera = optics::testing::MakeTestCamera(12);
        camera.MakeSymmetric();
        // Sample i goes at frame kStartFrame + i and arrival kFirstArrival + 40 * i, so
        // AddCameras(b, 2, 2) writes frames 2 and 3 again, at arrivals +80 and +120.
        for (uint64_t i = first; i < first + count; ++i)
            builder.Add(camera, zu::testing::TimecodeAtFrame(kStartFrame + i, 25.0), 25.0,
                        kFirstArrival + 40 * static_cast<int64_t>(i));
    }

    void WriteTrack(const std::string& track, zu::testing::CameraTrackBuilder& builder) const
    {
        // The folder repeats the project "Demo", take 1234 and media source ZuviCamera 2 / "1"
        // that MakeTake sets, and each track is stored as "<track>.herd".
        recordings.WriteFile(std::filesystem::path("Demo/1234/ZuviCamera_1/2") / (track + ".herd"),
                             builder.Source().GetData());
    }

    take::Take MakeTake(std::vector<std::string> tracks) const
    {
        // Both ends are inclusive: the last timecode is frame kStartFrame + 49, not + 50.
        const time::TimecodeRange timecodes(
            zu::testing::TimecodeAtFrame(kStartFrame, 25.0),
            zu::testing::TimecodeAtFrame(kStartFrame + kTakeFrames - 1, 25.0));
        // The end is 2000 ms after the first arrival, one frame past the last sample's arrival at
        // +1960.
        const time::TimePointRange timePoints(time::TimePoint(kFirstArrival),
                                              time::TimePoint(kFirstArrival + 40 * kTakeFrames));
        std::vector<take::MediaSource> sources{
            take::MediaSource("ZuviCamera", 2, "1", std::move(tracks), "CamA", "")};
        return take::Take(time::FrameRate(25.0), 0, timePoints, timePoints, timecodes, timecodes,
                          std::move(sources), take::Slate(), 1234, "Demo",
                          "0f8fad5b-d9cb-469f-a165-70867728950e", 0);
    }

    // Outputs at "<outputs>/<track>/<clip start>/file_#".
    OutputConfig MakeOutput() const
    {
        // The tests see "<clip_start_tc>" expand to "10000000" for 10:00:00:00 and "#" leave
        // nothing, as in "Camera/10000000/file_.json".
        return OutputConfig((outputs.Path() / "<track>/<clip_start_tc>/file_#").string(), 1, "take", {},
                            outputs.Path().string());
    }

    query::DirectoryNode RecordingsNode() const
    {
        return query::DirectoryNode(std::filesystem::directory_entry(recordings.Path()));
    }

    // Every file below the outputs, relative to it, sorted.
    std::vector<std::string> OutputFiles() const
    {
        std::vector<std::string> files;
        // Without this check the recursive iterator would throw on a folder that no export has
        // created yet.
        if (!std::filesystem::exists(outputs.Path()))
            return files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(outputs.Path()))
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), outputs.Path()).string());
        // Sorted so that comparisons do not depend on the order in which the directory is
        // iterated.
        std::sort(files.begin(), files.end());
        return files;
    }

    zu::testing::TemporaryFolder recordings;
    zu::testing::TemporaryFolder outputs;
};

// Preferences with every camera output off but the ones named on.
template <class... Values>
utility::OwnedPtr<containers::ICompoundObject> CameraOutputs(Values... extra)
{
    std::vector<containers::NamedValue> values;
    (values.push_back(std::move(extra)), ...);
    for (const char* key :
         {"ExportCameraUSD", "ExportCameraAlembic", "ExportCameraFBX", "ExportCameraFBXNuke",
          "ExportCameraJSON", "ExportLensDistortionMapsEXR", "ExportLensUndistortionMapsEXR"})
        values.push_back(MakeBoolPreference(key, false));
    return containers::MakeCompound(values);
}

// The "frameNumber" values of a JSON camera track, in file order.
inline std::vector<uint64_t> JsonFrameNumbers(const std::string& text)
{
    std::vector<uint64_t> labels;
    const std::string member = "\"frameNumber\"";
    // Searching again from at + 1 moves past the key just found, so every occurrence is collected
    // in file order.
    for (std::size_t at = text.find(member); at != std::string::npos; at = text.find(member, at + 1))
    {
        // Takes the first digit after the colon that follows the key; stoull then reads the digits
        // up to the first character that is not a digit.
        const std::size_t digits = text.find_first_of("0123456789", text.find(':', at));
        labels.push_back(std::stoull(text.substr(digits)));
    }
    return labels;
}

} // namespace zu::dlvo::testing
