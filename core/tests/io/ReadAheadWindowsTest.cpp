// The read-ahead windows against the straightforward reading of the same bytes: whatever the order of
// the reads, each gives the bytes at its position or nothing where the data ends or cannot be read, while
// a walk makes far fewer reads of the data than it asks for ranges, and the windows stay within their
// memory.
#include "io/ReadAheadWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zu::io::testing
{
namespace
{

constexpr int64_t kHeader = 1024;

// Data whose every byte tells its offset apart, with an optional stretch whose reads fail as a bad disk
// region does: a read that touches it fails whole.
struct FakeData
{
    std::vector<uint8_t> bytes;
    int64_t badFrom = -1;
    int64_t badTo = -1;
    int reads = 0;

    int64_t operator()(int64_t from, uint8_t* into, int64_t count)
    {
        ++reads;
        const auto length = static_cast<int64_t>(bytes.size());
        if (from < 0 || (from < badTo && from + count > badFrom))
        {
            return -1;
        }
        const int64_t got = std::clamp<int64_t>(length - from, 0, count);
        std::copy_n(bytes.begin() + from, got, into);
        return got;
    }

    // What reading exactly the range gives.
    std::optional<std::vector<uint8_t>> Straight(int64_t position, int64_t size) const
    {
        const auto length = static_cast<int64_t>(bytes.size());
        if (position < 0 || position > length || size > length - position ||
            (position < badTo && position + size > badFrom))
        {
            return std::nullopt;
        }
        return std::vector<uint8_t>(bytes.begin() + position, bytes.begin() + position + size);
    }
};

FakeData MakeData(int64_t length)
{
    FakeData data;
    data.bytes.resize(static_cast<std::size_t>(length));
    for (int64_t i = 0; i < length; ++i)
    {
        data.bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>((i * 131) ^ (i >> 8));
    }
    return data;
}

struct Range
{
    int64_t position;
    int64_t size;
};

// The ranges of a walk over samples of a 1024-byte header and payloadSize bytes: the header twice (the
// iterator's and the handle's read), then the payload unless headersOnly.
std::vector<Range> Walk(int64_t samples, int64_t payloadSize, bool headersOnly)
{
    std::vector<Range> ranges;
    for (int64_t i = 0; i < samples; ++i)
    {
        const int64_t position = i * (kHeader + payloadSize);
        ranges.push_back({position, kHeader});
        ranges.push_back({position, kHeader});
        if (!headersOnly)
        {
            ranges.push_back({position + kHeader, payloadSize});
        }
    }
    return ranges;
}

std::vector<Range> Backwards(std::vector<Range> ranges)
{
    std::reverse(ranges.begin(), ranges.end());
    return ranges;
}

// Twelve readers (more than there are windows) each walking its own stretch, taking turns.
std::vector<Range> Interleaved(int64_t samples, int64_t payloadSize)
{
    const std::vector<Range> walk = Walk(samples, payloadSize, false);
    constexpr std::size_t kReaders = 12;
    const std::size_t stretch = (walk.size() + kReaders - 1) / kReaders;
    std::vector<Range> ranges;
    for (std::size_t step = 0; step < stretch; ++step)
    {
        for (std::size_t reader = 0; reader < kReaders; ++reader)
        {
            if (reader * stretch + step < walk.size())
            {
                ranges.push_back(walk[reader * stretch + step]);
            }
        }
    }
    return ranges;
}

// Anywhere, of any size the windows hold, past the end and before the start included.
std::vector<Range> Scattered(int64_t length)
{
    std::mt19937_64 random(7);
    std::vector<Range> ranges;
    for (int i = 0; i < 3000; ++i)
    {
        const int64_t position = static_cast<int64_t>(random() % static_cast<uint64_t>(length + 4000)) - 1000;
        const int64_t size = i % 10 == 0 ? static_cast<int64_t>(random() % ReadAheadWindows::kLargestFill) + 1
                                         : static_cast<int64_t>(random() % 5000);
        ranges.push_back({position, size});
    }
    ranges.push_back({length - 10, 10});
    ranges.push_back({length - 10, 11});
    ranges.push_back({length, 0});
    ranges.push_back({0, ReadAheadWindows::kLargestFill});
    return ranges;
}

struct ReadCase
{
    const char* name;
    int64_t length;
    std::vector<Range> ranges;
    int64_t badFrom = -1;
    int64_t badTo = -1;
};

std::vector<ReadCase> ReadCases()
{
    const int64_t cameras = 400 * (kHeader + 2000);
    const int64_t images = 12 * (kHeader + 100'000);
    return {
        {"camera walk", cameras, Walk(400, 2000, false)},
        {"camera headers only", cameras, Walk(400, 2000, true)},
        {"camera walk backwards", cameras, Backwards(Walk(400, 2000, false))},
        {"camera walk by twelve readers", cameras, Interleaved(400, 2000)},
        {"image walk", images, Walk(12, 100'000, false)},
        {"image headers only", images, Walk(12, 100'000, true)},
        {"scattered", cameras, Scattered(cameras)},
        {"camera walk across a bad stretch", cameras, Walk(400, 2000, false), 300'000, 300'100},
        {"scattered around a bad stretch", cameras, Scattered(cameras), 100'000, 150'000},
        {"walk cut short", cameras - 1500, Walk(400, 2000, false)},
    };
}

TEST(ReadAheadWindows, EveryReadGivesWhatReadingItAloneGives)
{
    for (const ReadCase& readCase : ReadCases())
    {
        SCOPED_TRACE(readCase.name);
        FakeData data = MakeData(readCase.length);
        data.badFrom = readCase.badFrom;
        data.badTo = readCase.badTo;
        ReadAheadWindows windows;
        int wrong = 0;
        for (const Range& range : readCase.ranges)
        {
            const uint8_t* bytes = windows.Get(range.position, range.size, data);
            const auto expected = data.Straight(range.position, range.size);
            const bool right = expected
                                   ? bytes != nullptr && std::equal(expected->begin(), expected->end(), bytes)
                                   : bytes == nullptr;
            if (!right && ++wrong <= 3)
            {
                ADD_FAILURE() << "at " << range.position << " for " << range.size;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_LE(windows.AllocatedBytes(),
                  static_cast<int64_t>(ReadAheadWindows::kWindowCount) * ReadAheadWindows::kLargestFill);
        windows.Drop();
        EXPECT_EQ(windows.AllocatedBytes(), 0);
    }
}

// A walk in file order reads the data in blocks that grow to the largest fill, so its reads are far fewer
// than its samples; a walk over headers alone too, as long as the payloads between them are small.
TEST(ReadAheadWindows, AWalkReadsTheDataInGrowingBlocks)
{
    struct WalkCase
    {
        const char* name;
        bool headersOnly;
    };
    for (const WalkCase walkCase : {WalkCase{"headers and payloads", false}, WalkCase{"headers only", true}})
    {
        SCOPED_TRACE(walkCase.name);
        constexpr int64_t kSamples = 2000;
        FakeData data = MakeData(kSamples * (kHeader + 2000));
        ReadAheadWindows windows;
        for (const Range& range : Walk(kSamples, 2000, walkCase.headersOnly))
        {
            ASSERT_NE(windows.Get(range.position, range.size, data), nullptr);
        }
        const auto length = static_cast<int64_t>(data.bytes.size());
        EXPECT_LE(data.reads, length / (ReadAheadWindows::kLargestFill / 2) + 6);
    }
}

// Reads after the end of the data, once it grew, find the new bytes.
TEST(ReadAheadWindows, DataThatGrewIsReadPastTheOldEnd)
{
    FakeData data = MakeData(50'000);
    const std::vector<uint8_t> all = data.bytes;
    data.bytes.resize(30'000);
    ReadAheadWindows windows;
    ASSERT_NE(windows.Get(20'000, 10'000, data), nullptr);
    EXPECT_EQ(windows.Get(25'000, 10'000, data), nullptr);
    data.bytes = all;
    const uint8_t* bytes = windows.Get(25'000, 10'000, data);
    ASSERT_NE(bytes, nullptr);
    EXPECT_TRUE(std::equal(all.begin() + 25'000, all.begin() + 35'000, bytes));
}

} // namespace
} // namespace zu::io::testing
