/*
 * Presents bytes owned elsewhere through the buffer interface, storing only the pointer and the
 * size.
 */
#include "utility/BufferWrapper.h"

#include <cstddef>
#include <limits>
#include <stdexcept>

namespace zu::utility
{

IBufferHandle* BufferWrapper::Create(uint8_t* bytes, uint64_t size)
{
    return new BufferWrapper(bytes, size);
}

BufferWrapper::BufferWrapper(uint8_t* bytes, uint64_t size)
{
    // Checked before the null test, so an oversized size throws even when bytes is null.
    if (size > static_cast<uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()))
    {
        throw std::length_error("BufferWrapper size exceeds the address space");
    }
    // Otherwise the members keep their defaults, so data is never non-null while the size is 0.
    if (bytes != nullptr && size != 0)
    {
        bytes_ = bytes;
        size_ = size;
    }
}

uint64_t BufferWrapper::Size() const
{
    return size_;
}

const uint8_t* BufferWrapper::Data() const
{
    return bytes_;
}

uint8_t* BufferWrapper::Data()
{
    return bytes_;
}

} // namespace zu::utility
