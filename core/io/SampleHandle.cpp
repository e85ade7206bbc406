/*
 * Pairs a non-owned source with an owned key and reads header and payload through that source only
 * when first asked. The buffers are cached in mutable members, so const getters can load them.
 * Copying clones the key and starts with empty caches, so each copy reads again for itself.
 */
#include "io/SampleHandle.h"

#include "io/SampleLayout.h"
#include "utility/BufferContainer.h"

namespace zu::io
{

SampleHandle::SampleHandle(SampleSource* source, std::unique_ptr<SampleSource::Key> key)
    : source_(source), key_(std::move(key))
{
}

SampleHandle::SampleHandle(const SampleHandle& other)
    : source_(other.source_), key_(other.key_ ? other.key_->Clone() : nullptr)
{
}

SampleHandle& SampleHandle::operator=(const SampleHandle& other)
{
    if (this != &other)
    {
        source_ = other.source_;
        key_ = other.key_ ? other.key_->Clone() : nullptr;
        // Cached buffers belong to the old position and are dropped, so the next access reads at
        // the new key.
        header_.reset();
        payload_.reset();
    }
    return *this;
}

bool SampleHandle::IsValid() const
{
    // Null tests come before any dereference. OwnsKey comes before IsInBounds, so the source sees
    // only keys of its own kind.
    return source_ != nullptr && key_ != nullptr && source_->OwnsKey(*key_) && source_->IsInBounds(*key_);
}

utility::IBufferHandle& SampleHandle::LoadHeader() const
{
    if (!header_)
    {
        if (source_ != nullptr && key_ != nullptr)
        {
            header_ = source_->GetHeader(*key_);
        }
        else
        {
            // Without a source or key, a zeroed 1024-byte buffer lets callers still index the
            // whole header.
            header_.reset(utility::BufferContainer::CreateZeroed(kSampleHeaderSize));
        }
    }
    return *header_;
}

utility::IBufferHandle& SampleHandle::LoadPayload() const
{
    if (!payload_)
    {
        if (source_ != nullptr && key_ != nullptr)
        {
            payload_ = source_->GetPayload(*key_);
        }
        else
        {
            // An empty buffer, so GetData reports size 0.
            payload_.reset(utility::BufferContainer::CreateZeroed(0));
        }
    }
    return *payload_;
}

const uint8_t* SampleHandle::GetHeader() const
{
    return LoadHeader().Data();
}

const uint8_t* SampleHandle::GetUserData() const
{
    // User data starts 80 bytes into the header.
    return LoadHeader().Data() + kUserDataOffset;
}

uint8_t* SampleHandle::GetUserData()
{
    return LoadHeader().Data() + kUserDataOffset;
}

std::pair<uint64_t, const uint8_t*> SampleHandle::GetData() const
{
    const utility::IBufferHandle& payload = LoadPayload();
    // Size comes first in the pair, then the bytes.
    return {payload.Size(), payload.Data()};
}

std::pair<uint64_t, uint8_t*> SampleHandle::GetData()
{
    utility::IBufferHandle& payload = LoadPayload();
    return {payload.Size(), payload.Data()};
}

} // namespace zu::io
