#pragma once

#include "io/SampleHandle.h"
#include "io/SampleLayout.h"
#include "utility/IBufferHandle.h"

#include <cstdint>
#include <memory>

namespace zu::io
{

// The n-th sample of a source, counted from 0.
struct SampleIndex
{
    uint64_t value = 0;
};

// Steps from sample to sample of one source: each step moves by 1024 + the payload size. The first
// position without a valid header, or with a payload that does not fit the data, ends the walk.
template <class Source>
class SampleIterator
{
public:
    using Key = typename Source::Key;
    static constexpr int64_t kEndPosition = -1;

    SampleIterator() = default;
    SampleIterator(Source* source, int64_t position) : source_(source), key_(std::make_unique<Key>(position))
    {
    }
    SampleIterator(Source* source, SampleIndex index) : SampleIterator(source, int64_t{0})
    {
        for (uint64_t i = 0; i < index.value; ++i)
        {
            ++*this;
        }
    }
    // Copies share the source and clone the key; the header is loaded again.
    SampleIterator(const SampleIterator& other) : source_(other.source_), key_(CloneKey(other.key_)) {}
    SampleIterator& operator=(const SampleIterator& other)
    {
        if (this != &other)
        {
            source_ = other.source_;
            key_ = CloneKey(other.key_);
            header_.reset();
        }
        return *this;
    }
    SampleIterator(SampleIterator&&) noexcept = default;
    SampleIterator& operator=(SampleIterator&&) noexcept = default;
    ~SampleIterator() = default;

    // Loads the header once per position; valid when it starts with the magic.
    bool IsValid() const
    {
        if (source_ == nullptr || key_ == nullptr)
        {
            return false;
        }
        if (header_ == nullptr)
        {
            header_ = source_->GetHeader(*key_);
        }
        return header_->Size() >= kSampleHeaderSize && HasSampleMagic(header_->Data());
    }

    // Nothing changes on an invalid header.
    SampleIterator& operator++()
    {
        if (!IsValid())
        {
            return *this;
        }
        const auto next = NextSamplePosition(key_->GetPosition(), ReadPayloadSize(header_->Data()),
                                             source_->GetDataLength());
        key_->SetPosition(next.value_or(kEndPosition));
        header_.reset();
        return *this;
    }

    // The stored payload size of the current sample, from the header already loaded; -1 when invalid.
    int64_t GetPayloadSize() const { return IsValid() ? ReadPayloadSize(header_->Data()) : -1; }

    // The user data of the current sample, from the header already loaded; null when invalid.
    const uint8_t* GetUserData() const { return IsValid() ? header_->Data() + kUserDataOffset : nullptr; }

    Source* GetSource() const { return source_; }
    const Key* GetKey() const { return key_.get(); }

    // A handle of the current sample, on a clone of the key.
    SampleHandle MakeHandle() const
    {
        return SampleHandle(source_, key_ ? key_->Clone() : std::unique_ptr<SampleSource::Key>());
    }

    // Iterators of different sources differ; of one source, all invalid ones are equal (so every
    // iterator past the last sample equals end()), valid ones compare their keys.
    friend bool operator==(const SampleIterator& left, const SampleIterator& right)
    {
        if (left.source_ != right.source_)
        {
            return false;
        }
        const bool leftValid = left.IsValid();
        const bool rightValid = right.IsValid();
        if (!leftValid || !rightValid)
        {
            return leftValid == rightValid;
        }
        return *left.key_ == *right.key_;
    }
    friend bool operator!=(const SampleIterator& left, const SampleIterator& right)
    {
        return !(left == right);
    }

private:
    static std::unique_ptr<Key> CloneKey(const std::unique_ptr<Key>& key)
    {
        if (!key)
        {
            return nullptr;
        }
        return std::unique_ptr<Key>(static_cast<Key*>(key->Clone().release()));
    }

    Source* source_ = nullptr;
    std::unique_ptr<Key> key_;
    mutable utility::BufferHandlePtr header_;
};

} // namespace zu::io
