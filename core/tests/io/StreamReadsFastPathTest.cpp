// The stream source skips seeks when its stream is already in place and finds the file's length once;
// what it reads must be what the straightforward reading of the file gives: every header and payload
// of a walk, on good and corrupted files, in walk order and out of it, and after the file grew.
#include "io/SampleLayout.h"
#include "io/StreamCache.h"
#include "io/StreamSampleSource.h"
#include "utility/BufferContainer.h"
#include "zu/testing/SampleBytes.h"
#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace zu::io::testing
{
namespace
{

using zu::testing::AppendSample;
using zu::testing::Payload;
using zu::testing::RawSample;

// The bytes one handle gives, copied out so that readings from two sources can be compared by
// value after their handles are gone; the defaulted equality compares header bytes, then payload
// bytes.
struct ReadSample
{
    std::vector<uint8_t> header;
    std::vector<uint8_t> payload;

    bool operator==(const ReadSample&) const = default;
};

// The straightforward form of the stream reads: every read seeks, every bounds test finds the
// file's length afresh.
class StraightStreamSource : public StreamSampleSource
{
public:
    // Reads only through an ifstream of its own, opened on the path, never through a stream the
    // base class may hold.
    explicit StraightStreamSource(const std::string& path) : file_(path, std::ios::binary) {}

    // A key is in bounds only when a whole header fits between its position and the length found
    // now: for a 1000-byte file, positions 0 through 1000 − kSampleHeaderSize pass. A failed
    // stream, a key of another type or an invalidated key is out.
    bool IsInBounds(SampleSource::Key& key) override
    {
        auto* streamKey = dynamic_cast<Key*>(&key);
        if (!file_ || streamKey == nullptr || !streamKey->IsValid())
        {
            return false;
        }
        const int64_t length = Length();
        const int64_t position = streamKey->GetPosition();
        return position >= 0 && length >= kSampleHeaderSize && position <= length - kSampleHeaderSize;
    }

    // A short read invalidates the key; a header read in full but with the wrong magic gives null
    // and leaves the key valid.
    utility::BufferHandlePtr ReadHeader(SampleSource::Key& key) override
    {
        auto& streamKey = dynamic_cast<Key&>(key);
        auto header = Read(streamKey.GetPosition(), kSampleHeaderSize);
        if (!header)
        {
            streamKey.Invalidate();
            return nullptr;
        }
        return HasSampleMagic(header->Data()) ? std::move(header) : nullptr;
    }

    // The key is tested after GetHeader, so a failed header read stops here before its stored size
    // is used. The payload is read only if that size fits between the header's end and the length
    // found now; a failed fit or a short read invalidates the key.
    utility::BufferHandlePtr ReadPayload(SampleSource::Key& key) override
    {
        auto& streamKey = dynamic_cast<Key&>(key);
        const auto header = GetHeader(key);
        if (!streamKey.IsValid())
        {
            return nullptr;
        }
        const int64_t size = ReadPayloadSize(header->Data());
        if (!PayloadFits(streamKey.GetPosition(), size, Length()))
        {
            streamKey.Invalidate();
            return nullptr;
        }
        auto payload = Read(streamKey.GetPosition() + kSampleHeaderSize, size);
        if (!payload)
        {
            streamKey.Invalidate();
        }
        return payload;
    }

    // The walk's positions, each step measured against the file's length found afresh.
    std::vector<SampleHandle> Walk()
    {
        std::vector<SampleHandle> handles;
        int64_t position = 0;
        // Capped at 100 handles, the same cap WalkHandles uses, so both lists stay comparable even
        // on a walk that does not end.
        while (handles.size() < 100)
        {
            // A key used only to probe the header; the handle below gets a fresh key at the same
            // position, so whatever the probe does to this key stays out of the handle.
            Key key(position);
            const auto header = GetHeader(key);
            if (!HasSampleMagic(header->Data()))
            {
                break;
            }
            handles.emplace_back(this, std::make_unique<Key>(position));
            // The next position comes from the stored payload size and the length found afresh; an
            // empty result ends the walk.
            const auto next = NextSamplePosition(position, ReadPayloadSize(header->Data()), Length());
            if (!next)
            {
                break;
            }
            position = *next;
        }
        return handles;
    }

private:
    // Clears earlier failure flags, then seeks to the end on every call, so a file that grew since
    // the last call is measured at its new size; -1 if the seek fails.
    int64_t Length()
    {
        file_.clear();
        file_.seekg(0, std::ios::end);
        return file_.fail() ? -1 : static_cast<int64_t>(file_.tellg());
    }

    // Seeks before every read; a short read sets failbit and gives null rather than a partly
    // zeroed buffer.
    utility::BufferHandlePtr Read(int64_t position, int64_t size)
    {
        utility::BufferHandlePtr buffer(utility::BufferContainer::CreateZeroed(static_cast<uint64_t>(size)));
        file_.clear();
        file_.seekg(position);
        file_.read(reinterpret_cast<char*>(buffer->Data()), static_cast<std::streamsize>(size));
        return file_.fail() ? nullptr : std::move(buffer);
    }

    std::ifstream file_;
};

// Header first, then payload, copying the header at its fixed size kSampleHeaderSize.
ReadSample ReadThrough(const SampleHandle& handle)
{
    const uint8_t* header = handle.GetHeader();
    const auto [size, data] = handle.GetData();
    return {{header, header + kSampleHeaderSize}, {data, data + size}};
}

// The walk of the source under test, through its own iterator.
std::vector<SampleHandle> WalkHandles(StreamSampleSource& source)
{
    std::vector<SampleHandle> handles;
    for (auto it = source.begin(); it != source.end() && handles.size() < 100; ++it)
    {
        handles.push_back(it.MakeHandle());
    }
    return handles;
}

// Takes the handles by value, so each reading gets a freshly built list straight from a walk.
std::vector<ReadSample> ReadInOrder(std::vector<SampleHandle> handles)
{
    std::vector<ReadSample> samples;
    for (const SampleHandle& handle : handles)
    {
        samples.push_back(ReadThrough(handle));
    }
    return samples;
}

// Payloads first from the last sample back, then the headers: every read jumps.
std::vector<ReadSample> ReadBackwards(std::vector<SampleHandle> handles)
{
    std::vector<std::vector<uint8_t>> payloads(handles.size());
    // The decrement sits in the test, so an empty list runs no pass and index 0 is still visited.
    for (std::size_t i = handles.size(); i-- > 0;)
    {
        const auto [size, data] = handles[i].GetData();
        payloads[i].assign(data, data + size);
    }
    std::vector<ReadSample> samples;
    for (std::size_t i = 0; i < handles.size(); ++i)
    {
        const uint8_t* header = handles[i].GetHeader();
        samples.push_back({{header, header + kSampleHeaderSize}, payloads[i]});
    }
    return samples;
}

// A file made of samples written by AppendSample, followed by tail bytes that belong to no sample.
struct FileCase
{
    const char* name;
    std::vector<RawSample> samples;
    std::vector<uint8_t> tail;
};

std::vector<uint8_t> FileBytes(const FileCase& file)
{
    std::vector<uint8_t> bytes;
    for (const RawSample& sample : file.samples)
    {
        AppendSample(bytes, sample);
    }
    bytes.insert(bytes.end(), file.tail.begin(), file.tail.end());
    return bytes;
}

// Walks that end at the file's end, at a header that does not fit, at wrong magic, or at a stored
// size that is negative, past the end, INT64_MAX, or larger than the payload written after it.
std::vector<FileCase> FileCases()
{
    return {
        {"good samples of several sizes",
         {{.payload = Payload(1, 10), .userData = "a"},
          {.payload = {}},
          {.payload = Payload(3, 5000)},
          {.payload = Payload(4, 1)}},
         {}},
        {"empty file", {}, {}},
        {"a partial header only", {}, std::vector<uint8_t>(1000, 42)},
        {"a partial header after a sample", {{.payload = Payload(1, 7)}}, std::vector<uint8_t>(1023, 42)},
        {"bad magic in the middle",
         {{.payload = Payload(1, 7)}, {.magic = 41, .payload = Payload(2, 3)}},
         {}},
        {"negative stored size",
         {{.payload = Payload(1, 7)}, {.storedSize = -5, .payload = Payload(2, 9)}},
         {}},
        {"stored size beyond the file",
         {{.payload = Payload(1, 7)}, {.storedSize = int64_t{1} << 40, .payload = Payload(2, 9)}},
         {}},
        {"largest stored size", {{.storedSize = INT64_MAX, .payload = Payload(2, 9)}}, {}},
        {"last payload cut short",
         {{.payload = Payload(1, 7)}, {.storedSize = 20, .payload = Payload(2, 9)}},
         {}},
    };
}

// For each case and each reading a fresh pair of sources, so the backward reading starts on a
// source the in-order reading never touched.
TEST(StreamReadsFastPath, EveryReadEqualsTheStraightReading)
{
    for (const FileCase& file : FileCases())
    {
        SCOPED_TRACE(file.name);
        zu::testing::TemporaryFolder folder;
        const std::string path = folder.WriteFile("Camera.herd", FileBytes(file));
        using Reading = std::vector<ReadSample> (*)(std::vector<SampleHandle>);
        for (const Reading reading : {&ReadInOrder, &ReadBackwards})
        {
            // Built directly on a stream of its own rather than through GetInputStream.
            StreamSampleSource fast(std::make_unique<std::ifstream>(path, std::ios::binary));
            StraightStreamSource straight(path);
            EXPECT_EQ(reading(WalkHandles(fast)), reading(straight.Walk()));
            // A second pass over the same sources, after whatever the first one spoiled.
            EXPECT_EQ(reading(WalkHandles(fast)), reading(straight.Walk()));
        }
    }
}

// The cached source walks the file once, then the file is rewritten longer at the same path: the
// next walk must measure the new length rather than keep the one it found before.
TEST(StreamReadsFastPath, SamplesAppendedAfterAWalkAreFoundByTheNextWalk)
{
    zu::testing::TemporaryFolder folder;
    std::vector<uint8_t> bytes;
    AppendSample(bytes, {.payload = Payload(1, 10)});
    const std::string path = folder.WriteFile("Camera.herd", bytes);
    const auto source = GetInputStream(path);
    EXPECT_EQ(ReadInOrder(WalkHandles(*source)).size(), 1U);

    AppendSample(bytes, {.payload = Payload(2, 30)});
    AppendSample(bytes, {.payload = Payload(3, 3)});
    folder.WriteFile("Camera.herd", bytes);
    StraightStreamSource straight(path);
    EXPECT_EQ(ReadInOrder(WalkHandles(*source)), ReadInOrder(straight.Walk()));
    EXPECT_EQ(ReadInOrder(WalkHandles(*source)).size(), 3U);
    // Drops the path from the process-wide cache, so later tests get no source built on this
    // folder's file.
    RemoveInputStream(path);
}

} // namespace
} // namespace zu::io::testing
