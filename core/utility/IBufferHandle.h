#pragma once

#include <cstdint>
#include <memory>

namespace zu::utility
{

// A block of bytes handed between sample sources and their users.
class IBufferHandle
{
public:
    virtual uint64_t Size() const = 0;
    virtual ~IBufferHandle() = default;
    // Null for an empty buffer.
    virtual const uint8_t* Data() const = 0;
    // Callers fill freshly created buffers through it.
    virtual uint8_t* Data() = 0;
};

// Destroys a handle made by one of the buffer factories; null is ignored.
void DeleteBufferHandle(IBufferHandle* handle);

struct BufferHandleDeleter
{
    void operator()(IBufferHandle* handle) const { DeleteBufferHandle(handle); }
};

using BufferHandlePtr = std::unique_ptr<IBufferHandle, BufferHandleDeleter>;

} // namespace zu::utility
