#pragma once

#include "geometry/Camera.h"
#include "io/MemorySampleSource.h"
#include "io/SampleHandle.h"
#include "time/Timecode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zu::testing
{

// Builds a recorded track in memory, sample by sample, as the recording application would store it:
// user header (arrival time, frequency, timecode) and payload, behind a sealed 1024-byte header.
class CameraTrackBuilder
{
public:
    CameraTrackBuilder();

    // A camera sample: its payload is the camera's text archive.
    CameraTrackBuilder& Add(const utility::geometry::Camera& camera, const time::Timecode& timecode,
                            double frequency, int64_t arrivalTime = 0);
    // A sample with any payload (garbage, an empty block, a point-cloud text).
    CameraTrackBuilder& AddPayload(std::vector<uint8_t> payload, const time::Timecode& timecode,
                                   double frequency, int64_t arrivalTime = 0);

    // The source holding every sample added so far; it lives as long as the builder.
    io::MemorySampleSource& Source() { return *source_; }
    // One handle per sample, in recording order. Adding samples afterwards invalidates them.
    std::vector<io::SampleHandle> Handles();

private:
    std::unique_ptr<io::MemorySampleSource> source_;
};

// The camera's text archive, as a camera-track sample carries it.
std::vector<uint8_t> CameraPayload(const utility::geometry::Camera& camera);

// A timecode that is `frames` frames after 00:00:00:00 at the given whole rate (no drop frame).
time::Timecode TimecodeAtFrame(uint64_t frames, double rate);

// The camera of the reference stages: rotation about Y by 0.01*i rad, translation (0.5+0.01i, 1.6,
// -3+0.002i) metres, sensor 36 x 24 mm, focal length 35 mm, a symmetric frustum with its centre at
// (0.5, 0.5).
utility::geometry::Camera ReferenceCamera(int index);

} // namespace zu::testing
