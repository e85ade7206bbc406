#pragma once

#include "utility/IBufferHandle.h"

#include <cstdint>

namespace zu::utility
{

// A view of bytes held elsewhere; they must outlive the view.
class BufferWrapper : public IBufferHandle
{
public:
    // An empty view (size 0, null data) when bytes is null or size is 0.
    // std::length_error for a size no object can have.
    static IBufferHandle* Create(uint8_t* bytes, uint64_t size);

    BufferWrapper(uint8_t* bytes, uint64_t size);

    uint64_t Size() const override;
    const uint8_t* Data() const override;
    uint8_t* Data() override;

private:
    uint64_t size_ = 0;
    uint8_t* bytes_ = nullptr;
};

} // namespace zu::utility
