/*
 * Runs readers on several threads against shared sources. In the first test, eight threads each
 * walk one stream source three times and compare every payload. In the second, camera samples are
 * encoded into a memory source and read through copies of handles made up front. Each thread
 * decodes a separate share and checks the user header and camera against the values that built
 * them. Mismatches are counted atomically and checked after all threads have joined.
 */
#include "CameraTexts.h"
#include "SourceFixtures.h"
#include "io/DataStreamEncoder.h"
#include "io/UserHeader.h"
#include "zu/testing/SampleBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace zu::io::testing
{
namespace
{

constexpr int kThreads = 8;

// Sample i carries Payload(i, 100 + 37 * i), so for 40 samples the sizes run 100, 137, ..., 1543
// and no two samples share a length.
std::vector<uint8_t> SampleFile(int count)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i)
    {
        zu::testing::AppendSample(bytes,
                                  {.payload = zu::testing::Payload(static_cast<uint8_t>(i), 100 + 37 * i)});
    }
    return bytes;
}

TEST(SampleThreads, HandlesOfOneStreamReadExactPayloadsFromManyThreads)
{
    constexpr int kSamples = 40;
    StreamFixture fixture;
    StreamSampleSource& source = fixture.Open(SampleFile(kSamples));
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&source, &mismatches]
            {
                for (int round = 0; round < 3; ++round)
                {
                    const auto payloads = WalkPayloads(source);
                    // A walk of the wrong length counts once and skips its byte comparison.
                    if (payloads.size() != kSamples)
                    {
                        ++mismatches;
                        continue;
                    }
                    for (int i = 0; i < kSamples; ++i)
                    {
                        if (payloads[i] != zu::testing::Payload(static_cast<uint8_t>(i), 100 + 37 * i))
                        {
                            ++mismatches;
                        }
                    }
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(mismatches.load(), 0);
}

// Each index gives a different camera: translation i and a first parameter of 1 + i / 64, for
// example 1.5 for i = 32.
utility::geometry::Camera CameraNumber(int i)
{
    utility::geometry::Camera camera;
    camera.transform.translation[0] = i;
    camera.optical.sensorSizeInMM[0] = 36.0;
    camera.modelParams.parameters[0] = 1.0 + i / 64.0;
    return camera;
}

// Camera samples encoded into a memory source, as the retargeting step does.
void FillWithCameras(MemorySampleSource& source, int count)
{
    // One encoder serves all samples; each Push is followed by its Pop, and the header bytes then
    // the payload bytes are appended so the memory source holds the samples end to end.
    const auto encoder = encode::DataStreamEncoder::Create();
    for (int i = 0; i < count; ++i)
    {
        dlvo::UserHeader userHeader;
        userHeader.arrivalTime = 1000 + i;
        auto payload = dlvo::AllocatePayload();
        srz::SaveArchive(*payload, CameraNumber(i));
        encoder->Push(dlvo::UserHeader::Encode(userHeader), std::move(payload));
        auto [header, bytes] = encoder->Pop();
        source.GetData().insert(source.GetData().end(), header->begin(), header->end());
        source.GetData().insert(source.GetData().end(), bytes->begin(), bytes->end());
    }
}

TEST(SampleThreads, CamerasDecodeInParallelFromAMemorySource)
{
    constexpr int kCameras = 64;
    MemorySampleSource source;
    FillWithCameras(source, kCameras);

    std::vector<SampleHandle> handles;
    // All handles are made on this thread before any reader starts.
    for (auto it = source.begin(); it != source.end(); ++it)
    {
        handles.push_back(it.MakeHandle());
    }
    ASSERT_EQ(handles.size(), static_cast<std::size_t>(kCameras));

    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&handles, &mismatches, t]
            {
                // Thread t takes cameras t, t + 8, t + 16 and so on, so the 64 cameras split into
                // eight shares of eight with no overlap.
                for (int i = t; i < kCameras; i += kThreads)
                {
                    // Each thread works on its own copy of the shared handle.
                    SampleHandle handle = handles[static_cast<std::size_t>(i)];
                    const dlvo::UserHeader userHeader = dlvo::UserHeader::Decode(handle.GetUserData());
                    const auto [size, data] = handle.GetData();
                    utility::geometry::Camera camera;
                    srz::LoadArchive(std::span<const uint8_t>(data, size), camera);
                    // Both the arrival time 1000 + i and the camera must match what was encoded
                    // for index i.
                    if (userHeader.arrivalTime != 1000 + i || !(camera == CameraNumber(i)))
                    {
                        ++mismatches;
                    }
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
} // namespace zu::io::testing
