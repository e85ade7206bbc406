#pragma once

#include "utility/IBufferHandle.h"

#include <cstdint>
#include <vector>

namespace zu::utility
{

// A buffer that owns its bytes.
class BufferContainer : public IBufferHandle
{
public:
    // A copy of the bytes; empty when bytes is null or size is 0.
    static IBufferHandle* Create(const uint8_t* bytes, uint64_t size);
    // Size zero bytes.
    static IBufferHandle* CreateZeroed(uint64_t size);

    BufferContainer(const uint8_t* bytes, uint64_t size);
    explicit BufferContainer(uint64_t size);

    uint64_t Size() const override;
    const uint8_t* Data() const override;
    uint8_t* Data() override;

private:
    std::vector<uint8_t> bytes_;
};

} // namespace zu::utility
