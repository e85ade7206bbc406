/*
 * Creates the clip-information packet, whose 9248-byte record lives inside the object itself; Ptr
 * returns the member's address, and there is no separate allocation to free.
 */
#include "io/packets/ZuDataStreamClipInfo.h"

ZuDataStreamClipInfo* ZuDataStreamClipInfo::Create()
{
    return new ZuDataStreamClipInfo();
}

void ZuDataStreamClipInfo::Destroy(ZuDataStreamClipInfo*& packet)
{
    ZuDestroyPacket(packet);
}

// The {} zero-fills all 9248 bytes before the type word is set to 4096.
ZuDataStreamClipInfo::ZuDataStreamClipInfo() : data_{}
{
    data_.packetType = eClipInfo;
}

ZuDataStreamClipInfo::~ZuDataStreamClipInfo() = default;

size_t ZuDataStreamClipInfo::GetSizeInBytes() const
{
    return sizeof(ClipInfoPacket);
}

const uint8_t* ZuDataStreamClipInfo::Ptr() const
{
    return reinterpret_cast<const uint8_t*>(&data_);
}

uint8_t* ZuDataStreamClipInfo::Ptr()
{
    return reinterpret_cast<uint8_t*>(&data_);
}
