#pragma once

#include "io/SampleSource.h"
#include "utility/IBufferHandle.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace zu::io
{

// One recorded sample: its source (not owned; it must outlive the handle) and position. Header and
// payload are read on first use and kept. One thread at a time per handle.
class SampleHandle
{
public:
    SampleHandle() = default;
    SampleHandle(SampleSource* source, std::unique_ptr<SampleSource::Key> key);
    // Copies clone the key and read header and payload again.
    SampleHandle(const SampleHandle& other);
    SampleHandle& operator=(const SampleHandle& other);
    SampleHandle(SampleHandle&&) noexcept = default;
    SampleHandle& operator=(SampleHandle&&) noexcept = default;
    ~SampleHandle() = default;

    // A source and a key of its kind whose position holds a whole header; the magic is not tested.
    bool IsValid() const;

    // The 1024 header bytes (zeros when unreadable).
    const uint8_t* GetHeader() const;
    // The 944 bytes of user data inside the header.
    const uint8_t* GetUserData() const;
    uint8_t* GetUserData();
    // The payload as (size, bytes); size 0 when it cannot be read.
    std::pair<uint64_t, const uint8_t*> GetData() const;
    std::pair<uint64_t, uint8_t*> GetData();

    SampleSource* GetSource() const { return source_; }
    const SampleSource::Key* GetKey() const { return key_.get(); }

private:
    utility::IBufferHandle& LoadHeader() const;
    utility::IBufferHandle& LoadPayload() const;

    SampleSource* source_ = nullptr;
    std::unique_ptr<SampleSource::Key> key_;
    mutable utility::BufferHandlePtr header_;
    mutable utility::BufferHandlePtr payload_;
};

} // namespace zu::io
