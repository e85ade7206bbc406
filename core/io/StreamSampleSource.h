#pragma once

#include "io/ReadAheadWindows.h"
#include "io/SampleIterator.h"
#include "io/SampleLayout.h"
#include "io/SampleSource.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <mutex>
#include <string>

namespace zu::io
{

// Samples in a binary input stream (a recording file), which the source owns. Every read moves the
// stream's one position, so each seek-and-read runs under the source's lock: handles of one file may be
// read from several threads. Headers and payloads are handed out from blocks read ahead (payloads larger
// than a block are read on their own); the blocks are read again once the file's length is asked again,
// and freed by DropReadAhead. A sample read a second time after its payload (through its key or a clone of
// it) is read from the file itself, as it is now. A payload is handed out only when it matches the digest
// in its header.
class StreamSampleSource : public SampleSource
{
public:
    // A stream offset, whether the last read through the key succeeded, and whether the key has read its
    // sample's payload. A failed key is out of bounds; its clones start valid again.
    class Key : public SampleSource::Key
    {
    public:
        explicit Key(int64_t position = -1) : position_(position) {}
        Key(const Key&) = default;
        Key& operator=(const Key&) = delete;

        bool IsSameType(const SampleSource::Key& other) const override;
        // Positions only; the valid flag is not compared.
        bool Equals(const SampleSource::Key& other) const override;
        // Keeps this key's valid flag; takes whether other read its payload.
        void CopyFrom(const SampleSource::Key& other) override;
        // Always valid; knows whether this key read its payload.
        std::unique_ptr<SampleSource::Key> Clone() const override;

        int64_t GetPosition() const { return position_; }
        // Moving to a new position makes the key valid again, and of a sample not read yet.
        void SetPosition(int64_t position)
        {
            position_ = position;
            valid_ = 1;
            payloadRead_ = false;
        }
        bool IsValid() const { return valid_ == 1; }
        void Invalidate() { valid_ = 0; }
        bool HasReadPayload() const { return payloadRead_; }
        void NotePayloadRead() { payloadRead_ = true; }

    private:
        int64_t position_;
        int32_t valid_ = 1;
        bool payloadRead_ = false;
    };

    using Iterator = SampleIterator<StreamSampleSource>;

    // Without a stream every key is out of bounds.
    StreamSampleSource() = default;
    // The name (the file's path) is what the records of a damaged file call it.
    explicit StreamSampleSource(std::unique_ptr<std::istream> stream, std::string name = {});
    ~StreamSampleSource() override;

    utility::BufferHandlePtr ReadHeader(SampleSource::Key& key) override;
    utility::BufferHandlePtr ReadPayload(SampleSource::Key& key) override;
    bool OwnsKey(const SampleSource::Key& key) const override;
    bool IsInBounds(SampleSource::Key& key) override;

    // The stream's length in bytes; -1 without a readable stream.
    int64_t GetDataLength();
    const std::string& GetName() const { return name_; }

    // Frees the blocks read ahead; the next reads go to the stream again.
    void DropReadAhead();
    // The memory the blocks read ahead take.
    int64_t ReadAheadBytes();

    Iterator begin() { return Iterator(this, int64_t{0}); }
    Iterator end() { return Iterator(this, Iterator::kEndPosition); }

protected:
    std::unique_lock<std::recursive_mutex> LockReads() override;

private:
    // Seeks after clearing the stream's state, so that one failed read does not fail every later one.
    // A stream already at the position is not moved: a walk reads header, payload and the next header
    // back to back, so most reads need no seek.
    bool SeekTo(int64_t position);
    // The length found at the first query; refreshed only on request, since a walk asks for it at
    // every step and finding it moves the stream.
    int64_t StreamLength();
    int64_t RefreshedStreamLength();
    bool HeaderFits(int64_t position);
    // Reads up to count bytes at position into `into`: how many it read, or -1 when the stream failed.
    int64_t ReadFromStream(int64_t position, uint8_t* into, int64_t count);
    // The size bytes at position from the blocks read ahead; null on a short read. Valid until the next
    // read.
    const uint8_t* ReadAhead(int64_t position, int64_t size);
    // Reads size bytes at position into a new buffer, through the blocks read ahead unless the key has
    // read its payload; null on a short read.
    utility::BufferHandlePtr ReadBytes(const Key& key, int64_t position, int64_t size);
    // Reads as GetHeader does: zeros where no header with the magic can be read at the key, and a key
    // whose read failed is left out of bounds.
    SampleHeaderBlock CopyHeader(Key& key);

    std::unique_ptr<std::istream> stream_;
    std::string name_;
    std::recursive_mutex mutex_;
    // Where the stream is after the last successful read; -1 when not known.
    int64_t streamPosition_ = -1;
    // -1 until first found.
    int64_t length_ = -1;
    ReadAheadWindows readAhead_;
};

} // namespace zu::io
