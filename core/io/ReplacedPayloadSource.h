#pragma once

#include "io/SampleHandle.h"
#include "io/SampleSource.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace zu::io
{

// Samples of other sources with payloads of their own: the header of each is read from its original
// sample whenever it is asked for (nothing of it is kept), the payload is held here, in one byte block.
// A long track's copy then costs its payloads and a key per sample. Reads hand out views into the block,
// so they may run on several threads at once once every sample is added; the original sources must
// outlive this one and serialise their own reads.
class ReplacedPayloadSource : public SampleSource
{
public:
    // The n-th sample added, counted from 0.
    class Key : public SampleSource::Key
    {
    public:
        explicit Key(std::size_t index = 0) : index_(index) {}
        Key(const Key&) = default;
        Key& operator=(const Key&) = delete;

        bool IsSameType(const SampleSource::Key& other) const override;
        bool Equals(const SampleSource::Key& other) const override;
        void CopyFrom(const SampleSource::Key& other) override;
        std::unique_ptr<SampleSource::Key> Clone() const override;

        std::size_t GetIndex() const { return index_; }

    private:
        std::size_t index_;
    };

    // Room for the samples and payload bytes, so that a long track never holds twice its bytes while
    // the block grows.
    void Reserve(std::size_t samples, std::size_t payloadBytes);
    // Adds the sample: the original's header, the given payload. Invalidates every view handed out.
    void Add(const SampleHandle& original, std::span<const uint8_t> payload);
    // The payload block to append the next sample's payload to, then AddAppended(original).
    std::vector<uint8_t>& PayloadBlock() { return payloads_; }
    // Adds the sample whose payload is the bytes appended to the block since the last sample.
    void AddAppended(const SampleHandle& original);

    std::size_t GetCount() const { return samples_.size(); }
    // A handle of the n-th sample.
    SampleHandle MakeHandle(std::size_t index);

    utility::BufferHandlePtr ReadHeader(SampleSource::Key& key) override;
    utility::BufferHandlePtr ReadPayload(SampleSource::Key& key) override;
    bool OwnsKey(const SampleSource::Key& key) const override;
    bool IsInBounds(SampleSource::Key& key) override;

private:
    struct Sample
    {
        SampleSource* source = nullptr;
        std::unique_ptr<SampleSource::Key> key;
        std::size_t payloadEnd = 0;
    };

    const Sample* Find(const SampleSource::Key& key) const;
    std::size_t PayloadStart(std::size_t index) const;

    std::vector<Sample> samples_;
    std::vector<uint8_t> payloads_;
};

} // namespace zu::io
