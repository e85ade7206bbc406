/*
 * Implements the stream source's keys and reads. ReadPayload drives the read of one sample under
 * the lock. It copies the header, from the blocks read ahead or, once the key has read its
 * payload, straight from the file. It then checks the payload size against the file's length,
 * reads the payload the same way and checks its digest. SeekTo, ReadFromStream and streamPosition_
 * skip the seek when the stream already stands at the next read's start. StreamLength keeps the
 * length found first, and RefreshedStreamLength asks the file again and drops the read-ahead
 * blocks.
 */
#include "io/StreamSampleSource.h"

#include "io/DamagedRecording.h"
#include "io/SampleLayout.h"
#include "utility/BufferContainer.h"

#include <cstring>

namespace zu::io
{

bool StreamSampleSource::Key::IsSameType(const SampleSource::Key& other) const
{
    // Through dynamic_cast, keys of types derived from this Key also count as the same type.
    return dynamic_cast<const Key*>(&other) != nullptr;
}

bool StreamSampleSource::Key::Equals(const SampleSource::Key& other) const
{
    const auto* key = dynamic_cast<const Key*>(&other);
    return key != nullptr && key->position_ == position_;
}

void StreamSampleSource::Key::CopyFrom(const SampleSource::Key& other)
{
    // A key of another type leaves this one unchanged; Assign refuses it before this point.
    if (const auto* key = dynamic_cast<const Key*>(&other))
    {
        position_ = key->position_;
        payloadRead_ = key->payloadRead_;
    }
}

std::unique_ptr<SampleSource::Key> StreamSampleSource::Key::Clone() const
{
    // The constructor starts the clone with valid_ at 1 whatever this key's flag is.
    auto clone = std::make_unique<Key>(position_);
    clone->payloadRead_ = payloadRead_;
    return clone;
}

StreamSampleSource::StreamSampleSource(std::unique_ptr<std::istream> stream, std::string name)
    : stream_(std::move(stream)), name_(std::move(name))
{
}

StreamSampleSource::~StreamSampleSource() = default;

std::unique_lock<std::recursive_mutex> StreamSampleSource::LockReads()
{
    return std::unique_lock<std::recursive_mutex>(mutex_);
}

bool StreamSampleSource::OwnsKey(const SampleSource::Key& key) const
{
    return dynamic_cast<const Key*>(&key) != nullptr;
}

bool StreamSampleSource::SeekTo(int64_t position)
{
    // The remembered position is trusted only while the stream is good; a failed stream must be
    // cleared and seeked first.
    if (position == streamPosition_ && stream_->good())
    {
        return true;
    }
    // It is reset before seeking, so a failed seek leaves no stale position; only ReadFromStream
    // sets it again.
    streamPosition_ = -1;
    stream_->clear();
    stream_->seekg(static_cast<std::streamoff>(position), std::ios_base::beg);
    return !stream_->fail();
}

int64_t StreamSampleSource::StreamLength()
{
    if (length_ < 0)
    {
        return RefreshedStreamLength();
    }
    return length_;
}

int64_t StreamSampleSource::RefreshedStreamLength()
{
    if (!stream_)
    {
        return -1;
    }
    // A file whose length is asked again may have changed since its blocks were read.
    readAhead_.Drop();
    // Finding the length seeks to the end, so the next read must seek back.
    streamPosition_ = -1;
    stream_->clear();
    stream_->seekg(0, std::ios_base::end);
    if (stream_->fail())
    {
        length_ = -1;
        return -1;
    }
    length_ = static_cast<int64_t>(stream_->tellg());
    return length_;
}

int64_t StreamSampleSource::GetDataLength()
{
    const auto lock = LockReads();
    return StreamLength();
}

void StreamSampleSource::DropReadAhead()
{
    const auto lock = LockReads();
    readAhead_.Drop();
}

int64_t StreamSampleSource::ReadAheadBytes()
{
    const auto lock = LockReads();
    return readAhead_.AllocatedBytes();
}

bool StreamSampleSource::HeaderFits(int64_t position)
{
    // No length makes a negative position (the end of a walk) fit: asking the file again would only
    // move the stream, and a walk asks at every step.
    if (position < 0)
    {
        return false;
    }
    // With a 1024-byte header and a length of 5000, positions 0 to 3976 fit. A length below one
    // header, or -1, fits nothing, and the first test keeps length minus header size from going
    // negative.
    const auto fits = [position](int64_t length)
    { return length >= kSampleHeaderSize && position <= length - kSampleHeaderSize; };
    // A file that grew since its length was found is asked again before a position is refused.
    return fits(StreamLength()) || fits(RefreshedStreamLength());
}

bool StreamSampleSource::IsInBounds(SampleSource::Key& key)
{
    const auto* streamKey = dynamic_cast<const Key*>(&key);
    // These checks touch only the key and the stream pointer, so they run before the lock is
    // taken.
    if (!stream_ || streamKey == nullptr || !streamKey->IsValid())
    {
        return false;
    }
    const auto lock = LockReads();
    return HeaderFits(streamKey->GetPosition());
}

int64_t StreamSampleSource::ReadFromStream(int64_t position, uint8_t* into, int64_t count)
{
    if (!SeekTo(position))
    {
        return -1;
    }
    stream_->read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    // At the end of the file gcount can be less than count; the caller compares it with what it
    // wanted.
    const auto got = static_cast<int64_t>(stream_->gcount());
    // Only bad means a stream error; end of file and a short read set eof and fail, not bad.
    if (stream_->bad())
    {
        streamPosition_ = -1;
        return -1;
    }
    // A read that met the end leaves the stream failed; the next read seeks afresh.
    streamPosition_ = stream_->good() ? position + got : -1;
    return got;
}

const uint8_t* StreamSampleSource::ReadAhead(int64_t position, int64_t size)
{
    // ReadFromStream is passed as the way the windows fill their blocks, so block reads also skip
    // needless seeks.
    return readAhead_.Get(position, size,
                          [this](int64_t from, uint8_t* into, int64_t count)
                          { return ReadFromStream(from, into, count); });
}

utility::BufferHandlePtr StreamSampleSource::ReadBytes(const Key& key, int64_t position, int64_t size)
{
    // No bytes are read, but the seek still runs, so a position the stream cannot reach gives
    // null.
    if (size == 0)
    {
        return SeekTo(position) ? utility::BufferHandlePtr(utility::BufferContainer::CreateZeroed(0))
                                : nullptr;
    }
    // Once the key has read its payload, its reads skip the blocks and see the file as it is now.
    // Sizes too large for a window also go straight to the stream.
    if (!key.HasReadPayload() && ReadAheadWindows::Holds(size))
    {
        const uint8_t* bytes = ReadAhead(position, size);
        return bytes == nullptr ? nullptr
                                : utility::BufferHandlePtr(
                                      utility::BufferContainer::Create(bytes, static_cast<uint64_t>(size)));
    }
    utility::BufferHandlePtr buffer(
        utility::BufferContainer::CreateUninitialized(static_cast<uint64_t>(size)));
    // A direct read must return exactly size bytes; a short read gives null.
    if (ReadFromStream(position, buffer->Data(), size) != size)
    {
        return nullptr;
    }
    return buffer;
}

utility::BufferHandlePtr StreamSampleSource::ReadHeader(SampleSource::Key& key)
{
    auto* streamKey = dynamic_cast<Key*>(&key);
    if (!stream_ || streamKey == nullptr)
    {
        return nullptr;
    }
    const auto lock = LockReads();
    auto header = ReadBytes(*streamKey, streamKey->GetPosition(), kSampleHeaderSize);
    // A failed or short read leaves the key out of bounds. A header without the magic does not,
    // because the file itself was read.
    if (!header)
    {
        streamKey->Invalidate();
        return nullptr;
    }
    if (!HasSampleMagic(header->Data()))
    {
        return nullptr;
    }
    return header;
}

SampleHeaderBlock StreamSampleSource::CopyHeader(Key& key)
{
    SampleHeaderBlock header{};
    // ReadPayload does not go through IsInBounds, so the fit is checked here; an unfit key keeps
    // its valid flag and gets zeros.
    if (!key.IsValid() || !HeaderFits(key.GetPosition()))
    {
        return header;
    }
    // ReadHeader reads straight from the file for such a key, checks the magic and invalidates the
    // key on a failed read.
    if (key.HasReadPayload())
    {
        if (const auto read = ReadHeader(key))
        {
            std::memcpy(header.data(), read->Data(), header.size());
        }
        return header;
    }
    // The pointer is good only until the next read, so the bytes are copied out before the payload
    // read.
    const uint8_t* bytes = ReadAhead(key.GetPosition(), kSampleHeaderSize);
    if (bytes == nullptr)
    {
        key.Invalidate();
    }
    else if (HasSampleMagic(bytes))
    {
        std::memcpy(header.data(), bytes, header.size());
    }
    return header;
}

utility::BufferHandlePtr StreamSampleSource::ReadPayload(SampleSource::Key& key)
{
    auto* streamKey = dynamic_cast<Key*>(&key);
    if (!stream_ || streamKey == nullptr)
    {
        return nullptr;
    }
    const auto lock = LockReads();
    // A copy: the payload's read may refill the block the header came from.
    const SampleHeaderBlock header = CopyHeader(*streamKey);
    if (!streamKey->IsValid())
    {
        return nullptr;
    }
    const int64_t position = streamKey->GetPosition();
    // The size comes from the copied header.
    const int64_t size = ReadPayloadSize(header.data());
    // A size the file cannot hold is treated as a failed read: nothing is allocated for it.
    if (!PayloadFits(position, size, StreamLength()) && !PayloadFits(position, size, RefreshedStreamLength()))
    {
        streamKey->Invalidate();
        return nullptr;
    }
    auto payload = ReadBytes(*streamKey, position + kSampleHeaderSize, size);
    if (!payload)
    {
        streamKey->Invalidate();
        return nullptr;
    }
    // The payload is noted as read before the digest check, so later reads of this sample go to
    // the file even when the digest fails.
    streamKey->NotePayloadRead();
    // The file read fine, so the key stays valid; only this sample is left out.
    if (!PayloadMatchesDigest(header.data(), payload->Data(), static_cast<uint64_t>(size)))
    {
        // The name given at construction, the file's path, is what the record of the damaged file
        // uses.
        ReportDigestMismatch(name_, position);
        return nullptr;
    }
    return payload;
}

} // namespace zu::io
