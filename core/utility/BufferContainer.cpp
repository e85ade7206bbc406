#include "utility/BufferContainer.h"

namespace zu::utility
{

IBufferHandle* BufferContainer::Create(const uint8_t* bytes, uint64_t size)
{
    return new BufferContainer(bytes, size);
}

IBufferHandle* BufferContainer::CreateZeroed(uint64_t size)
{
    return new BufferContainer(size);
}

BufferContainer::BufferContainer(const uint8_t* bytes, uint64_t size)
{
    if (bytes != nullptr && size != 0)
    {
        bytes_.assign(bytes, bytes + size);
    }
}

BufferContainer::BufferContainer(uint64_t size) : bytes_(size, 0) {}

uint64_t BufferContainer::Size() const
{
    return bytes_.size();
}

const uint8_t* BufferContainer::Data() const
{
    return bytes_.empty() ? nullptr : bytes_.data();
}

uint8_t* BufferContainer::Data()
{
    return bytes_.empty() ? nullptr : bytes_.data();
}

void DeleteBufferHandle(IBufferHandle* handle)
{
    delete handle;
}

} // namespace zu::utility
