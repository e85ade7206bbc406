#pragma once

#include "utility/IBufferHandle.h"

#include <cstdint>

namespace zu::utility
{

// A buffer that owns its bytes. The bytes live in the same allocation as the buffer, right after it and
// aligned for any type, so a buffer costs one allocation.
class BufferContainer final : public IBufferHandle
{
public:
    // A copy of the bytes; empty when bytes is null or size is 0.
    static IBufferHandle* Create(const uint8_t* bytes, uint64_t size);
    // Size zero bytes.
    static IBufferHandle* CreateZeroed(uint64_t size);
    // Size bytes of no particular value, for a caller that fills them at once.
    static IBufferHandle* CreateUninitialized(uint64_t size);

    uint64_t Size() const override;
    const uint8_t* Data() const override;
    uint8_t* Data() override;

    // Frees the allocation the bytes share; buffers are destroyed through DeleteBufferHandle.
    static void operator delete(void* memory);

private:
    explicit BufferContainer(uint64_t size) : size_(size) {}
    // std::length_error for a size no object can have.
    static BufferContainer* Allocate(uint64_t size);

    uint64_t size_;
};

} // namespace zu::utility
