/*
 * Writes a sample recording under a root folder and keeps its options, so TrackFile finds each
 * track's file the way the writer placed it.
 */
#include "zu/testing/Recording.h"

namespace zu::testing
{

std::filesystem::path SampleRecording::TrackFile(const std::string& track) const
{
    return recwriter::TrackFilePath(options, track);
}

SampleRecording WriteSampleRecording(const std::filesystem::path& root,
                                     const std::function<void(recwriter::RecordingOptions&)>& adjust)
{
    SampleRecording recording;
    recording.options.root = root;
    // adjust runs after root is set, so it may change any option, root included.
    if (adjust)
        adjust(recording.options);
    recording.written = recwriter::WriteRecording(recording.options);
    return recording;
}

} // namespace zu::testing
