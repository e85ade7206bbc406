// The stream source hands out headers and payloads from blocks it reads ahead: handles read in file order,
// by several threads each in its own stretch, and payloads larger than a block must all get their own
// bytes; the blocks are freed once no one holds the file's source.
#include "io/ReadAheadWindows.h"
#include "io/SampleLayout.h"
#include "io/StreamCache.h"
#include "io/StreamSampleSource.h"
#include "zu/testing/SampleBytes.h"
#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace zu::io::testing
{
namespace
{

constexpr int kSamples = 300;

// Payload bytes that differ from sample to sample and along each payload.
std::vector<uint8_t> PayloadOf(int index)
{
    std::size_t size = 1500 + 97 * static_cast<std::size_t>(index % 40);
    if (index == 100)
    {
        size = static_cast<std::size_t>(ReadAheadWindows::kLargestFill) + 5000;
    }
    else if (index == 200)
    {
        size = static_cast<std::size_t>(ReadAheadWindows::kLargestFill);
    }
    std::vector<uint8_t> payload(size);
    for (std::size_t i = 0; i < size; ++i)
    {
        payload[i] = static_cast<uint8_t>(index * 7 + i * 13 + (i >> 9));
    }
    return payload;
}

std::string UserDataOf(int index)
{
    return "sample " + std::to_string(index);
}

struct SampleFile
{
    std::vector<uint8_t> bytes;
    std::vector<int64_t> positions;
};

SampleFile MakeSampleFile()
{
    SampleFile file;
    for (int i = 0; i < kSamples; ++i)
    {
        file.positions.push_back(static_cast<int64_t>(file.bytes.size()));
        zu::testing::AppendSample(file.bytes, {.payload = PayloadOf(i), .userData = UserDataOf(i)});
    }
    return file;
}

bool ReadsSample(const SampleHandle& handle, int index)
{
    const std::string expected = UserDataOf(index);
    const auto* userData = reinterpret_cast<const char*>(handle.GetUserData());
    const auto [size, data] = handle.GetData();
    return std::string(userData, expected.size()) == expected && userData[expected.size()] == '\0' &&
           std::vector<uint8_t>(data, data + size) == PayloadOf(index);
}

TEST(StreamReadAhead, AWalkReadsEverySampleWhole)
{
    const SampleFile file = MakeSampleFile();
    zu::testing::TemporaryFolder folder;
    const auto source = GetInputStream(folder.WriteFile("Camera.herd", file.bytes).string());
    for (int pass = 0; pass < 2; ++pass)
    {
        int index = 0;
        for (auto it = source->begin(); it != source->end(); ++it, ++index)
        {
            ASSERT_LT(index, kSamples);
            EXPECT_TRUE(ReadsSample(it.MakeHandle(), index)) << "sample " << index;
        }
        EXPECT_EQ(index, kSamples);
    }
}

// Each thread walks its own stretch of the file, header first or payload first: more stretches than the
// source has blocks, so the blocks are taken from one another all the time.
TEST(StreamReadAhead, ThreadsWalkingTheirOwnStretchesGetTheirOwnBytes)
{
    constexpr int kThreads = 12;
    const SampleFile file = MakeSampleFile();
    zu::testing::TemporaryFolder folder;
    const auto source = GetInputStream(folder.WriteFile("Camera.herd", file.bytes).string());
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int round = 0; round < 3; ++round)
                {
                    for (int index = t * kSamples / kThreads; index < (t + 1) * kSamples / kThreads; ++index)
                    {
                        const SampleHandle handle(source.get(),
                                                  std::make_unique<StreamSampleSource::Key>(
                                                      file.positions[static_cast<std::size_t>(index)]));
                        if ((index + round) % 2 == 0)
                        {
                            handle.GetData();
                        }
                        wrong += ReadsSample(handle, index) ? 0 : 1;
                    }
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

SampleHandle HandleAt(StreamSampleSource* source, int64_t position)
{
    return SampleHandle(source, std::make_unique<StreamSampleSource::Key>(position));
}

TEST(StreamReadAhead, TheBlocksAreFreedWhenTheLastHolderLetsGoOfTheSource)
{
    const SampleFile file = MakeSampleFile();
    zu::testing::TemporaryFolder folder;
    const std::string path = folder.WriteFile("Camera.herd", file.bytes).string();
    auto first = GetInputStream(path);
    auto second = GetInputStream(path);
    ASSERT_EQ(first.get(), second.get());
    StreamSampleSource* source = first.get();
    ASSERT_TRUE(ReadsSample(HandleAt(source, file.positions[3]), 3));
    EXPECT_GT(source->ReadAheadBytes(), 0);

    first.reset();
    EXPECT_GT(source->ReadAheadBytes(), 0);
    // The cache keeps the source, and the source reads again for its next holder.
    second.reset();
    EXPECT_EQ(source->ReadAheadBytes(), 0);
    const auto again = GetInputStream(path);
    ASSERT_EQ(again.get(), source);
    // Forgotten by the cache, the source still reads for its holder.
    RemoveInputStream(path);
    EXPECT_TRUE(ReadsSample(HandleAt(again.get(), file.positions[4]), 4));
    EXPECT_GT(again->ReadAheadBytes(), 0);
}

} // namespace
} // namespace zu::io::testing
