/*
 * Serves samples held in one byte vector, where a Key is a byte offset into it. Every method turns
 * the generic key back into its own kind with dynamic_cast and gives false or null for a key of
 * another kind. FindHeader is the gate shared by both reads: the offset must leave room for a
 * whole header that starts with the magic. ReadPayload also needs the stored size to fit the data.
 * Reads return BufferWrapper handles over the vector's bytes.
 */
#include "io/MemorySampleSource.h"

#include "io/SampleLayout.h"
#include "utility/BufferWrapper.h"

namespace zu::io
{

bool MemorySampleSource::Key::IsSameType(const SampleSource::Key& other) const
{
    return dynamic_cast<const Key*>(&other) != nullptr;
}

bool MemorySampleSource::Key::Equals(const SampleSource::Key& other) const
{
    const auto* key = dynamic_cast<const Key*>(&other);
    // Only the offset is compared. A key of another source's kind is never equal, even at the same
    // number.
    return key != nullptr && key->offset_ == offset_;
}

void MemorySampleSource::Key::CopyFrom(const SampleSource::Key& other)
{
    // A foreign key leaves the offset unchanged.
    if (const auto* key = dynamic_cast<const Key*>(&other))
    {
        offset_ = key->offset_;
    }
}

std::unique_ptr<SampleSource::Key> MemorySampleSource::Key::Clone() const
{
    return std::make_unique<Key>(offset_);
}

MemorySampleSource::MemorySampleSource(std::size_t capacity)
{
    data_.reserve(capacity);
}

bool MemorySampleSource::OwnsKey(const SampleSource::Key& key) const
{
    return dynamic_cast<const Key*>(&key) != nullptr;
}

bool MemorySampleSource::IsInBounds(SampleSource::Key& key)
{
    const auto* memoryKey = dynamic_cast<const Key*>(&key);
    if (memoryKey == nullptr)
    {
        return false;
    }
    // Unsigned on purpose: a negative offset is never in bounds.
    const auto length = static_cast<uint64_t>(data_.size());
    const auto offset = static_cast<uint64_t>(memoryKey->GetPosition());
    // The length test comes first so that length - 1024 cannot wrap for short data. For example,
    // with 3072 bytes, offset 2048 is in bounds (2048 <= 2048) and 2049 is not. The magic is not
    // tested here.
    return length >= kSampleHeaderSize && offset <= length - kSampleHeaderSize;
}

const uint8_t* MemorySampleSource::FindHeader(int64_t offset)
{
    const int64_t length = GetDataLength();
    // The same order of tests as PayloadFits: a negative offset, data shorter than one header, or
    // too little room after the offset each give null.
    if (offset < 0 || length < kSampleHeaderSize || offset > length - kSampleHeaderSize)
    {
        return nullptr;
    }
    const uint8_t* header = data_.data() + offset;
    return HasSampleMagic(header) ? header : nullptr;
}

utility::BufferHandlePtr MemorySampleSource::ReadHeader(SampleSource::Key& key)
{
    const auto* memoryKey = dynamic_cast<const Key*>(&key);
    if (memoryKey == nullptr || FindHeader(memoryKey->GetPosition()) == nullptr)
    {
        return nullptr;
    }
    return utility::BufferHandlePtr(
        utility::BufferWrapper::Create(data_.data() + memoryKey->GetPosition(), kSampleHeaderSize));
}

utility::BufferHandlePtr MemorySampleSource::ReadPayload(SampleSource::Key& key)
{
    const auto* memoryKey = dynamic_cast<const Key*>(&key);
    if (memoryKey == nullptr)
    {
        return nullptr;
    }
    const int64_t offset = memoryKey->GetPosition();
    const uint8_t* header = FindHeader(offset);
    if (header == nullptr)
    {
        return nullptr;
    }
    const int64_t size = ReadPayloadSize(header);
    // For example, at offset 0 in 2000 bytes, sizes up to 976 fit and 977 fails. A negative size
    // also fails.
    if (!PayloadFits(offset, size, GetDataLength()))
    {
        return nullptr;
    }
    // The payload view begins right after the 1024-byte header.
    return utility::BufferHandlePtr(utility::BufferWrapper::Create(data_.data() + offset + kSampleHeaderSize,
                                                                   static_cast<uint64_t>(size)));
}

} // namespace zu::io
