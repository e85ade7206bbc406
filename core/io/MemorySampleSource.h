#pragma once

#include "io/SampleIterator.h"
#include "io/SampleSource.h"

#include <cstdint>
#include <vector>

namespace zu::io
{

// Samples in a byte vector. Reads hand out views into the vector, so they may run on several threads at
// once while the vector is unchanged; appending invalidates every view handed out before.
class MemorySampleSource : public SampleSource
{
public:
    // A byte offset into the vector.
    class Key : public SampleSource::Key
    {
    public:
        explicit Key(int64_t offset = -1) : offset_(offset) {}
        Key(const Key&) = default;
        Key& operator=(const Key&) = delete;

        bool IsSameType(const SampleSource::Key& other) const override;
        bool Equals(const SampleSource::Key& other) const override;
        void CopyFrom(const SampleSource::Key& other) override;
        std::unique_ptr<SampleSource::Key> Clone() const override;

        int64_t GetPosition() const { return offset_; }
        void SetPosition(int64_t offset) { offset_ = offset; }

    private:
        int64_t offset_;
    };

    using Iterator = SampleIterator<MemorySampleSource>;

    MemorySampleSource() = default;
    explicit MemorySampleSource(std::size_t capacity);

    utility::BufferHandlePtr ReadHeader(SampleSource::Key& key) override;
    utility::BufferHandlePtr ReadPayload(SampleSource::Key& key) override;
    bool OwnsKey(const SampleSource::Key& key) const override;
    bool IsInBounds(SampleSource::Key& key) override;

    std::vector<uint8_t>& GetData() { return data_; }
    const std::vector<uint8_t>& GetData() const { return data_; }
    int64_t GetDataLength() const { return static_cast<int64_t>(data_.size()); }

    Iterator begin() { return Iterator(this, int64_t{0}); }
    Iterator end() { return Iterator(this, Iterator::kEndPosition); }

private:
    // The header at the offset when it lies inside the data and starts with the magic.
    const uint8_t* FindHeader(int64_t offset);

    std::vector<uint8_t> data_;
};

} // namespace zu::io
