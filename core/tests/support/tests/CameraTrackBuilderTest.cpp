/*
 * Checks that CameraTrackBuilder stores each sample's timecode, rate and arrival time in the
 * handle's user header and its payload as the handle's data. Two camera samples and one raw
 * three-byte payload are added. Each header's timecode, converted at its own rate, must give back
 * the frame number, and the second sample's bytes must load back as the same camera.
 */
#include "zu/testing/CameraTrackBuilder.h"

#include "geometry/CameraArchives.h"
#include "io/UserHeader.h"
#include "srz/LoadArchive.h"

#include <gtest/gtest.h>

namespace zu::testing
{
namespace
{

TEST(CameraTrackBuilderTest, SamplesReadBackWithTheirHeadersAndPayloads)
{
    CameraTrackBuilder track;
    track.Add(ReferenceCamera(0), TimecodeAtFrame(900000, 25.0), 25.0, 1000);
    track.Add(ReferenceCamera(1), TimecodeAtFrame(900001, 25.0), 25.0, 1040);
    track.AddPayload({'x', 'y', 'z'}, TimecodeAtFrame(900002, 50.0), 50.0, 1080);

    auto handles = track.Handles();
    ASSERT_EQ(handles.size(), 3u);
    const uint64_t expectedFrames[] = {900000, 900001, 900002};
    const int64_t expectedArrivals[] = {1000, 1040, 1080};
    for (std::size_t i = 0; i < handles.size(); ++i)
    {
        const auto header = dlvo::UserHeader::Decode(handles[i].GetUserData());
        // The rate is read from each header, so the third sample's frame 900002 is counted at 50
        // frames per second rather than 25.
        const double rate = header.frequency.GetValue();
        EXPECT_EQ(header.timecode.ToFrameCount(rate), expectedFrames[i]) << i;
        EXPECT_EQ(header.arrivalTime, expectedArrivals[i]) << i;
    }

    const auto [size, bytes] = handles[1].GetData();
    utility::geometry::Camera camera;
    ASSERT_TRUE(srz::LoadArchive(srz::InputStreamBuffer::ByteSpan(bytes, size), camera));
    EXPECT_EQ(camera, ReferenceCamera(1));
    // The raw payload is stored as given, so its data size is exactly the three bytes added.
    EXPECT_EQ(handles[2].GetData().first, 3u);
}

} // namespace
} // namespace zu::testing
