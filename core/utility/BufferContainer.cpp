/*
 * Places a buffer object and its bytes in one raw allocation, with the bytes starting kBytesOffset
 * past the object. Every factory goes through Allocate, which sizes the memory and
 * placement-constructs the object in it. The class operator delete hands that memory back to the
 * global operator delete.
 */
#include "utility/BufferContainer.h"

#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace zu::utility
{
namespace
{

// Where the bytes start inside the allocation: past the buffer, at the alignment operator new gives.
constexpr std::size_t kBytesOffset = (sizeof(BufferContainer) + alignof(std::max_align_t) - 1) /
                                     alignof(std::max_align_t) * alignof(std::max_align_t);

} // namespace

BufferContainer* BufferContainer::Allocate(uint64_t size)
{
    // The largest size whose total with the offset still fits a ptrdiff_t; comparing before adding
    // keeps the sum from wrapping.
    constexpr auto kLargest =
        static_cast<uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()) - kBytesOffset;
    if (size > kLargest)
    {
        throw std::length_error("BufferContainer size exceeds the address space");
    }
    void* memory = ::operator new(kBytesOffset + static_cast<std::size_t>(size));
    // Constructed in place in memory from the global operator new, which the class operator delete
    // releases.
    return ::new (memory) BufferContainer(size);
}

IBufferHandle* BufferContainer::Create(const uint8_t* bytes, uint64_t size)
{
    if (bytes == nullptr)
    {
        // Null bytes give an empty buffer whatever size was asked, so memcpy never reads through a
        // null pointer.
        size = 0;
    }
    BufferContainer* buffer = Allocate(size);
    // Data() is null for size 0, so the copy is skipped.
    if (size != 0)
    {
        std::memcpy(buffer->Data(), bytes, static_cast<std::size_t>(size));
    }
    return buffer;
}

IBufferHandle* BufferContainer::CreateZeroed(uint64_t size)
{
    BufferContainer* buffer = Allocate(size);
    if (size != 0)
    {
        std::memset(buffer->Data(), 0, static_cast<std::size_t>(size));
    }
    return buffer;
}

IBufferHandle* BufferContainer::CreateUninitialized(uint64_t size)
{
    return Allocate(size);
}

void BufferContainer::operator delete(void* memory)
{
    ::operator delete(memory);
}

uint64_t BufferContainer::Size() const
{
    return size_;
}

const uint8_t* BufferContainer::Data() const
{
    // An empty buffer reports null data even though its object was allocated.
    return size_ == 0 ? nullptr : reinterpret_cast<const uint8_t*>(this) + kBytesOffset;
}

uint8_t* BufferContainer::Data()
{
    return size_ == 0 ? nullptr : reinterpret_cast<uint8_t*>(this) + kBytesOffset;
}

void DeleteBufferHandle(IBufferHandle* handle)
{
    delete handle;
}

} // namespace zu::utility
