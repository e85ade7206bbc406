#pragma once

#include "io/SampleIterator.h"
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
// read from several threads. A payload is handed out only when it matches the digest in its header.
class StreamSampleSource : public SampleSource
{
public:
    // A stream offset and whether the last read through the key succeeded. A failed key is out of
    // bounds; its clones start valid again.
    class Key : public SampleSource::Key
    {
    public:
        explicit Key(int64_t position = -1) : position_(position) {}
        Key(const Key&) = default;
        Key& operator=(const Key&) = delete;

        bool IsSameType(const SampleSource::Key& other) const override;
        // Positions only; the valid flag is not compared.
        bool Equals(const SampleSource::Key& other) const override;
        // Keeps this key's valid flag.
        void CopyFrom(const SampleSource::Key& other) override;
        // Always valid.
        std::unique_ptr<SampleSource::Key> Clone() const override;

        int64_t GetPosition() const { return position_; }
        // Moving to a new position makes the key valid again.
        void SetPosition(int64_t position)
        {
            position_ = position;
            valid_ = 1;
        }
        bool IsValid() const { return valid_ == 1; }
        void Invalidate() { valid_ = 0; }

    private:
        int64_t position_;
        int32_t valid_ = 1;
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
    // Reads size bytes at position into a new buffer; null on a short read.
    utility::BufferHandlePtr ReadBytes(int64_t position, int64_t size);

    std::unique_ptr<std::istream> stream_;
    std::string name_;
    std::recursive_mutex mutex_;
    // Where the stream is after the last successful read; -1 when not known.
    int64_t streamPosition_ = -1;
    // -1 until first found.
    int64_t length_ = -1;
};

} // namespace zu::io
