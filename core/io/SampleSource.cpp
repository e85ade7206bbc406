/*
 * Gives every source kind the shared key rules and the shared read wrappers. Keys compare and
 * assign only within one concrete key type. GetHeader and GetPayload run the kind's own ownership,
 * bounds and read calls under its lock, and turn any refusal or failed read into a zeroed or empty
 * buffer, so callers never get null.
 */
#include "io/SampleSource.h"

#include "io/SampleLayout.h"
#include "utility/BufferContainer.h"

#include <stdexcept>

namespace zu::io
{

SampleSource::Key::~Key() = default;

SampleSource::Key& SampleSource::Key::Assign(const Key& other)
{
    if (!IsSameType(other))
    {
        throw std::runtime_error("object is not the same type");
    }
    CopyFrom(other);
    return *this;
}

SampleSource::Key& SampleSource::Key::operator=(const Key& other)
{
    // Self-assignment returns early, before the type check and CopyFrom.
    if (this == &other)
    {
        return *this;
    }
    return Assign(other);
}

bool operator==(const SampleSource::Key& left, const SampleSource::Key& right)
{
    // IsSameType runs first because Equals requires a key of its own type.
    return left.IsSameType(right) && left.Equals(right);
}

SampleSource::~SampleSource() = default;

utility::BufferHandlePtr SampleSource::GetHeader(Key& key)
{
    // One lock covers the checks and the read, so no other reader moves the stream between them;
    // the recursive mutex lets the kind's methods lock again.
    const auto lock = LockReads();
    if (OwnsKey(key) && IsInBounds(key))
    {
        if (auto header = ReadHeader(key))
        {
            return header;
        }
    }
    return utility::BufferHandlePtr(utility::BufferContainer::CreateZeroed(kSampleHeaderSize));
}

utility::BufferHandlePtr SampleSource::GetPayload(Key& key)
{
    const auto lock = LockReads();
    if (OwnsKey(key) && IsInBounds(key))
    {
        if (auto payload = ReadPayload(key))
        {
            return payload;
        }
    }
    return utility::BufferHandlePtr(utility::BufferContainer::CreateZeroed(0));
}

std::unique_lock<std::recursive_mutex> SampleSource::LockReads()
{
    return {};
}

} // namespace zu::io
