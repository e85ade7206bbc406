// Handles of one recording file read from many threads in orders that interleave: payload before
// header, samples out of order, and positions past the end, whose bounds check finds the file's length
// again and so moves the shared stream between two reads of another thread. The source skips a seek
// when it believes the stream is already in place; any slip in that bookkeeping reads the wrong bytes.
#include "SourceFixtures.h"
#include "io/SampleLayout.h"
#include "zu/testing/SampleBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <random>
#include <string>
#include <thread>

namespace zu::io::testing
{
namespace
{

constexpr int kSamples = 32;
constexpr int kThreads = 8;
constexpr int kRounds = 20;

std::vector<uint8_t> ExpectedPayload(int index)
{
    return zu::testing::Payload(static_cast<uint8_t>(index + 1), 50 + 29 * static_cast<std::size_t>(index));
}

std::string ExpectedUserData(int index)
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
        zu::testing::AppendSample(file.bytes,
                                  {.payload = ExpectedPayload(i), .userData = ExpectedUserData(i)});
    }
    return file;
}

SampleHandle HandleAt(StreamSampleSource& source, int64_t position)
{
    return SampleHandle(&source, std::make_unique<StreamSampleSource::Key>(position));
}

bool UserDataIs(const SampleHandle& handle, const std::string& text)
{
    const auto* userData = reinterpret_cast<const char*>(handle.GetUserData());
    return std::string(userData, text.size()) == text && userData[text.size()] == '\0';
}

bool PayloadIs(const SampleHandle& handle, const std::vector<uint8_t>& expected)
{
    const auto [size, data] = handle.GetData();
    return std::vector<uint8_t>(data, data + size) == expected;
}

// One thread's work: every sample in a shuffled order, half of them payload first, with a look past
// the end of the file between reads.
int CountWrongReads(StreamSampleSource& source, const SampleFile& file, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<int> order(kSamples);
    std::iota(order.begin(), order.end(), 0);
    const auto pastTheEnd = static_cast<int64_t>(file.bytes.size());
    int wrong = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        std::shuffle(order.begin(), order.end(), random);
        for (const int index : order)
        {
            const SampleHandle handle = HandleAt(source, file.positions[static_cast<std::size_t>(index)]);
            const bool payloadFirst = (random() & 1U) != 0;
            bool right = payloadFirst ? PayloadIs(handle, ExpectedPayload(index)) &&
                                            UserDataIs(handle, ExpectedUserData(index))
                                      : UserDataIs(handle, ExpectedUserData(index)) &&
                                            PayloadIs(handle, ExpectedPayload(index));
            if ((random() % 4) == 0)
            {
                const SampleHandle beyond = HandleAt(source, pastTheEnd);
                right = right && !beyond.IsValid() && beyond.GetData().first == 0;
            }
            wrong += right ? 0 : 1;
        }
    }
    return wrong;
}

TEST(StreamInterleavedReads, HandlesReadInAnyOrderFromManyThreadsGetTheirOwnBytes)
{
    const SampleFile file = MakeSampleFile();
    StreamFixture fixture;
    StreamSampleSource& source = fixture.Open(file.bytes);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&source, &file, &wrong, t]
                             { wrong += CountWrongReads(source, file, static_cast<unsigned>(t + 1)); });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

// A position inside a payload holds no header: it reads as zeros and an empty payload, and the reads of
// the other threads around it stay right.
TEST(StreamInterleavedReads, AHandleIntoAPayloadReadsNothingAndDisturbsNoOtherRead)
{
    const SampleFile file = MakeSampleFile();
    StreamFixture fixture;
    StreamSampleSource& source = fixture.Open(file.bytes);
    const int64_t insidePayload = file.positions[1] + kSampleHeaderSize + 10;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int round = 0; round < kRounds; ++round)
                {
                    const int index = (t + round) % kSamples;
                    const SampleHandle bogus = HandleAt(source, insidePayload);
                    const SampleHandle handle =
                        HandleAt(source, file.positions[static_cast<std::size_t>(index)]);
                    const bool right = bogus.GetData().first == 0 &&
                                       PayloadIs(handle, ExpectedPayload(index)) &&
                                       UserDataIs(handle, ExpectedUserData(index));
                    wrong += right ? 0 : 1;
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
} // namespace zu::io::testing
