/*
 * Holds copies of samples from other sources in insertion order: each entry keeps the original's
 * source, a cloned key and where its payload ends in one shared byte block. A Key is the entry's
 * index. ReadHeader reads through the original each time. ReadPayload takes bytes from the
 * previous entry's end to this one's, so payloads must be appended in the same order as their
 * samples.
 */
#include "io/ReplacedPayloadSource.h"

#include "utility/BufferWrapper.h"

namespace zu::io
{

bool ReplacedPayloadSource::Key::IsSameType(const SampleSource::Key& other) const
{
    return dynamic_cast<const Key*>(&other) != nullptr;
}

bool ReplacedPayloadSource::Key::Equals(const SampleSource::Key& other) const
{
    const auto* key = dynamic_cast<const Key*>(&other);
    // Keys match on index alone, whichever source made them.
    return key != nullptr && key->index_ == index_;
}

void ReplacedPayloadSource::Key::CopyFrom(const SampleSource::Key& other)
{
    if (const auto* key = dynamic_cast<const Key*>(&other))
    {
        index_ = key->index_;
    }
}

std::unique_ptr<SampleSource::Key> ReplacedPayloadSource::Key::Clone() const
{
    return std::make_unique<Key>(index_);
}

void ReplacedPayloadSource::Reserve(std::size_t samples, std::size_t payloadBytes)
{
    samples_.reserve(samples);
    payloads_.reserve(payloadBytes);
}

void ReplacedPayloadSource::Add(const SampleHandle& original, std::span<const uint8_t> payload)
{
    // The bytes go in first so that AddAppended records the block's new size as this payload's
    // end.
    payloads_.insert(payloads_.end(), payload.begin(), payload.end());
    AddAppended(original);
}

void ReplacedPayloadSource::AddAppended(const SampleHandle& original)
{
    const SampleSource::Key* key = original.GetKey();
    // The key is cloned so that the original handle may be destroyed. With no key, the entry keeps
    // null, and ReadHeader then answers null.
    samples_.push_back({original.GetSource(), key != nullptr ? key->Clone() : nullptr, payloads_.size()});
}

SampleHandle ReplacedPayloadSource::MakeHandle(std::size_t index)
{
    return SampleHandle(this, std::make_unique<Key>(index));
}

const ReplacedPayloadSource::Sample* ReplacedPayloadSource::Find(const SampleSource::Key& key) const
{
    const auto* own = dynamic_cast<const Key*>(&key);
    // A foreign key or an index past the last entry gives null.
    return own != nullptr && own->GetIndex() < samples_.size() ? &samples_[own->GetIndex()] : nullptr;
}

std::size_t ReplacedPayloadSource::PayloadStart(std::size_t index) const
{
    // For example, payloads of 10, 0 and 5 bytes end at 10, 10 and 15. Entry 1 then spans 10 to 10
    // (empty), and entry 2 spans 10 to 15.
    return index == 0 ? 0 : samples_[index - 1].payloadEnd;
}

bool ReplacedPayloadSource::OwnsKey(const SampleSource::Key& key) const
{
    return dynamic_cast<const Key*>(&key) != nullptr;
}

bool ReplacedPayloadSource::IsInBounds(SampleSource::Key& key)
{
    return Find(key) != nullptr;
}

utility::BufferHandlePtr ReplacedPayloadSource::ReadHeader(SampleSource::Key& key)
{
    const Sample* sample = Find(key);
    if (sample == nullptr || sample->source == nullptr || sample->key == nullptr)
    {
        return nullptr;
    }
    // A key of our own per read: readers on other threads may ask for the same sample at once.
    const std::unique_ptr<SampleSource::Key> original = sample->key->Clone();
    // The read runs on the original source, which serialises its own reads.
    return sample->source->GetHeader(*original);
}

utility::BufferHandlePtr ReplacedPayloadSource::ReadPayload(SampleSource::Key& key)
{
    const Sample* sample = Find(key);
    if (sample == nullptr)
    {
        return nullptr;
    }
    // The entry's index comes from its place in samples_.
    const std::size_t index = static_cast<std::size_t>(sample - samples_.data());
    const std::size_t start = PayloadStart(index);
    // A view into the block, valid until the next Add or append.
    return utility::BufferHandlePtr(
        utility::BufferWrapper::Create(payloads_.data() + start, sample->payloadEnd - start));
}

} // namespace zu::io
