#include "io/StreamSampleSource.h"

#include "io/DamagedRecording.h"
#include "io/SampleLayout.h"
#include "utility/BufferContainer.h"

namespace zu::io
{

bool StreamSampleSource::Key::IsSameType(const SampleSource::Key& other) const
{
    return dynamic_cast<const Key*>(&other) != nullptr;
}

bool StreamSampleSource::Key::Equals(const SampleSource::Key& other) const
{
    const auto* key = dynamic_cast<const Key*>(&other);
    return key != nullptr && key->position_ == position_;
}

void StreamSampleSource::Key::CopyFrom(const SampleSource::Key& other)
{
    if (const auto* key = dynamic_cast<const Key*>(&other))
    {
        position_ = key->position_;
    }
}

std::unique_ptr<SampleSource::Key> StreamSampleSource::Key::Clone() const
{
    return std::make_unique<Key>(position_);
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
    if (position == streamPosition_ && stream_->good())
    {
        return true;
    }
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

bool StreamSampleSource::HeaderFits(int64_t position)
{
    // No length makes a negative position (the end of a walk) fit: asking the file again would only
    // move the stream, and a walk asks at every step.
    if (position < 0)
    {
        return false;
    }
    const auto fits = [position](int64_t length)
    { return length >= kSampleHeaderSize && position <= length - kSampleHeaderSize; };
    // A file that grew since its length was found is asked again before a position is refused.
    return fits(StreamLength()) || fits(RefreshedStreamLength());
}

bool StreamSampleSource::IsInBounds(SampleSource::Key& key)
{
    const auto* streamKey = dynamic_cast<const Key*>(&key);
    if (!stream_ || streamKey == nullptr || !streamKey->IsValid())
    {
        return false;
    }
    const auto lock = LockReads();
    return HeaderFits(streamKey->GetPosition());
}

utility::BufferHandlePtr StreamSampleSource::ReadBytes(int64_t position, int64_t size)
{
    utility::BufferHandlePtr buffer(utility::BufferContainer::CreateZeroed(static_cast<uint64_t>(size)));
    if (!SeekTo(position))
    {
        return nullptr;
    }
    if (size > 0)
    {
        stream_->read(reinterpret_cast<char*>(buffer->Data()), static_cast<std::streamsize>(size));
    }
    if (stream_->fail())
    {
        streamPosition_ = -1;
        return nullptr;
    }
    streamPosition_ = position + size;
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
    auto header = ReadBytes(streamKey->GetPosition(), kSampleHeaderSize);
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

utility::BufferHandlePtr StreamSampleSource::ReadPayload(SampleSource::Key& key)
{
    auto* streamKey = dynamic_cast<Key*>(&key);
    if (!stream_ || streamKey == nullptr)
    {
        return nullptr;
    }
    const auto lock = LockReads();
    const auto header = GetHeader(key);
    if (!streamKey->IsValid())
    {
        return nullptr;
    }
    const int64_t position = streamKey->GetPosition();
    const int64_t size = ReadPayloadSize(header->Data());
    // A size the file cannot hold is treated as a failed read: nothing is allocated for it.
    if (!PayloadFits(position, size, StreamLength()) && !PayloadFits(position, size, RefreshedStreamLength()))
    {
        streamKey->Invalidate();
        return nullptr;
    }
    auto payload = ReadBytes(position + kSampleHeaderSize, size);
    if (!payload)
    {
        streamKey->Invalidate();
        return nullptr;
    }
    // The file read fine, so the key stays valid; only this sample is left out.
    if (!PayloadMatchesDigest(header->Data(), payload->Data(), static_cast<uint64_t>(size)))
    {
        ReportDigestMismatch(name_, position);
        return nullptr;
    }
    return payload;
}

} // namespace zu::io
