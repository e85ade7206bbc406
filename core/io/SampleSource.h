#pragma once

#include "utility/IBufferHandle.h"

#include <memory>
#include <mutex>

namespace zu::io
{

// A reader of recorded samples: each a 1024-byte header and a payload, back to back.
class SampleSource
{
public:
    // A sample position of one source kind.
    class Key
    {
    public:
        virtual ~Key();
        virtual bool IsSameType(const Key& other) const = 0;
        // Same position; other must be of this key's type.
        virtual bool Equals(const Key& other) const = 0;
        // Takes other's position; other must be of this key's type.
        virtual void CopyFrom(const Key& other) = 0;
        virtual std::unique_ptr<Key> Clone() const = 0;

        // std::runtime_error "object is not the same type" for a key of another type.
        Key& Assign(const Key& other);
        Key& operator=(const Key& other);

        friend bool operator==(const Key& left, const Key& right);
        friend bool operator!=(const Key& left, const Key& right) { return !(left == right); }

    protected:
        Key() = default;
        Key(const Key&) = default;
    };

    virtual ~SampleSource();
    // The 1024 header bytes at the key, or null.
    virtual utility::BufferHandlePtr ReadHeader(Key& key) = 0;
    // The payload at the key, or null.
    virtual utility::BufferHandlePtr ReadPayload(Key& key) = 0;
    // Whether the key is of this source kind's key type.
    virtual bool OwnsKey(const Key& key) const = 0;
    // Whether a whole header fits at the key's position.
    virtual bool IsInBounds(Key& key) = 0;

    // Always 1024 bytes: the header read at the key, or zeros when it cannot be read.
    utility::BufferHandlePtr GetHeader(Key& key);
    // The payload read at the key, or 0 bytes.
    utility::BufferHandlePtr GetPayload(Key& key);

protected:
    SampleSource() = default;

    // Holds the source's reads together for one caller; sources without shared read state lock nothing.
    virtual std::unique_lock<std::recursive_mutex> LockReads();
};

} // namespace zu::io
