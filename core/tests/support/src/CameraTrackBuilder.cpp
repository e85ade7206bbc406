/*
 * Builds camera sample tracks in memory for tests. Each Add or AddPayload call encodes a user
 * header holding the arrival time, timecode and rate, builds a sample header over it and the
 * payload, and appends the header and then the payload to one memory sample source. The source's
 * bytes therefore read as a track of samples. Handles walks that source and returns one handle per
 * sample. CameraPayload serializes a camera as a payload, and ReferenceCamera makes cameras that
 * differ step by step with their index.
 */
#include "zu/testing/CameraTrackBuilder.h"

#include "geometry/CameraArchives.h"
#include "io/SampleHeaderBuilder.h"
#include "io/UserHeader.h"
#include "srz/SaveArchive.h"

#include <cmath>
#include <stdexcept>

namespace zu::testing
{

CameraTrackBuilder::CameraTrackBuilder() : source_(std::make_unique<io::MemorySampleSource>()) {}

CameraTrackBuilder& CameraTrackBuilder::Add(const utility::geometry::Camera& camera,
                                            const time::Timecode& timecode, double frequency,
                                            int64_t arrivalTime)
{
    // Add is AddPayload over the camera's serialized bytes; both return the builder so calls
    // chain.
    return AddPayload(CameraPayload(camera), timecode, frequency, arrivalTime);
}

CameraTrackBuilder& CameraTrackBuilder::AddPayload(std::vector<uint8_t> payload,
                                                   const time::Timecode& timecode, double frequency,
                                                   int64_t arrivalTime)
{
    dlvo::UserHeader userHeader;
    userHeader.arrivalTime = arrivalTime;
    userHeader.timecode = timecode;
    userHeader.frequency = time::FrameRate(frequency);
    const auto userData = dlvo::UserHeader::Encode(userHeader);
    // Encode yields nothing when the header does not fit; throwing keeps a sample without its user
    // data out of the track.
    if (!userData)
        throw std::runtime_error("the user header does not fit its block");
    const auto header = io::encode::BuildSampleHeader(userData.get(), &payload);
    if (!header)
        throw std::runtime_error("the sample header could not be built");
    auto& data = source_->GetData();
    // Header first, then payload, one sample after another in the source's single buffer.
    data.insert(data.end(), header->begin(), header->end());
    data.insert(data.end(), payload.begin(), payload.end());
    return *this;
}

std::vector<io::SampleHandle> CameraTrackBuilder::Handles()
{
    std::vector<io::SampleHandle> handles;
    // One handle per sample the source's iterator finds, in stored order.
    for (auto it = source_->begin(); it != source_->end(); ++it)
        handles.push_back(it.MakeHandle());
    return handles;
}

std::vector<uint8_t> CameraPayload(const utility::geometry::Camera& camera)
{
    std::vector<uint8_t> payload;
    srz::SaveArchive(payload, camera);
    return payload;
}

time::Timecode TimecodeAtFrame(uint64_t frames, double rate)
{
    return time::Timecode(frames, time::FrameRate(rate), false, false);
}

utility::geometry::Camera ReferenceCamera(int index)
{
    utility::geometry::Camera camera;
    // The rotation turns about the y axis by 0.01 radians per index: index 100 gives 1.0 rad,
    // translation x 1.5 and z -2.8, with y fixed at 1.6.
    const double angle = 0.01 * index;
    const double rotation[3][3] = {
        {std::cos(angle), 0.0, std::sin(angle)}, {0.0, 1.0, 0.0}, {-std::sin(angle), 0.0, std::cos(angle)}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            camera.transform.rotation[row][column] = rotation[row][column];
    camera.transform.translation[0] = 0.5 + 0.01 * index;
    camera.transform.translation[1] = 1.6;
    camera.transform.translation[2] = -3.0 + 0.002 * index;
    camera.optical.sensorSizeInMM[0] = 36.0;
    camera.optical.sensorSizeInMM[1] = 24.0;
    // Left and right are ±36/70 (about ±0.514) and top and bottom ±24/70 (about ±0.343), with top
    // the negative one.
    camera.optical.left = -36.0 / 70.0;
    camera.optical.right = 36.0 / 70.0;
    camera.optical.top = -24.0 / 70.0;
    camera.optical.bottom = 24.0 / 70.0;
    camera.optical.projectionCenterInNDC[0] = 0.5;
    camera.optical.projectionCenterInNDC[1] = 0.5;
    return camera;
}

} // namespace zu::testing
