/*
 * Gives the behaviour shared by all packet kinds. FromPtr copies GetSizeInBytes() bytes into the
 * derived kind's Ptr() storage, GetPacketType reads the first word of that storage, and Release
 * deletes the packet through the virtual destructor.
 */
#include "io/packets/ZuDataStreamBase.h"

#include <cstring>
#include <iostream>

ZuDataStreamBase::~ZuDataStreamBase() = default;

bool ZuDataStreamBase::FromPtr(const uint8_t* data, const size_t& size)
{
    return CopyFromBytes(data, size);
}

bool ZuDataStreamBase::CopyFromBytes(const uint8_t* data, size_t size)
{
    const size_t packetSize = GetSizeInBytes();
    if (data == nullptr || size < packetSize)
    {
        OnDecodingFromPtrError(kWrongSizeText);
        return false;
    }
    // Exactly packetSize bytes are copied; any extra input is ignored.
    std::memcpy(Ptr(), data, packetSize);
    return true;
}

ZuDataStreamBase::ePacketType ZuDataStreamBase::GetPacketType() const
{
    uint32_t type = 0;
    // memcpy reads the word without assuming the storage is aligned.
    std::memcpy(&type, Ptr(), sizeof(type));
    return static_cast<ePacketType>(type);
}

void ZuDataStreamBase::Release()
{
    // The virtual destructor runs the derived kind's cleanup before the memory is freed.
    delete this;
}

void ZuDataStreamBase::OnDecodingFromPtrError(const char* text)
{
    std::cerr << "ZuDataStreamBase::OnDecodingFromPtrError says \"Error during packet decoding: " << text
              << "\"" << std::endl;
}

void ZuDataStreamBase::Destroy(ZuDataStreamBase*& packet)
{
    ZuDestroyPacket(packet);
}
