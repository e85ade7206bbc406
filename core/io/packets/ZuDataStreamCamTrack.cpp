/*
 * Creates the camera-track packet, which owns its 160-byte TrackingPacket in a separate heap
 * block; Ptr hands that block to the base FromPtr and GetPacketType.
 */
#include "io/packets/ZuDataStreamCamTrack.h"

ZuDataStreamCamTrack* ZuDataStreamCamTrack::Create()
{
    return new ZuDataStreamCamTrack();
}

void ZuDataStreamCamTrack::Destroy(ZuDataStreamCamTrack*& packet)
{
    ZuDestroyPacket(packet);
}

// The {} zero-fills every field before the type word is set to 1.
ZuDataStreamCamTrack::ZuDataStreamCamTrack() : data_(new TrackingPacket{})
{
    data_->packetType = eCamTrack;
}

ZuDataStreamCamTrack::~ZuDataStreamCamTrack()
{
    delete data_;
}

size_t ZuDataStreamCamTrack::GetSizeInBytes() const
{
    return sizeof(TrackingPacket);
}

const uint8_t* ZuDataStreamCamTrack::Ptr() const
{
    return reinterpret_cast<const uint8_t*>(data_);
}

uint8_t* ZuDataStreamCamTrack::Ptr()
{
    return reinterpret_cast<uint8_t*>(data_);
}
