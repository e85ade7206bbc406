/*
 * Declares the camera-track packet and its fixed 160-byte record. Static asserts pin the total
 * size and every field offset, so the struct matches the packet's byte layout. The constructor and
 * destructor are protected, so Create and Destroy manage its lifetime.
 */
#pragma once

#include "io/packets/ZuDataStreamBase.h"

#include <cstddef>
#include <cstdint>

// The 160-byte camera-track record.
struct TrackingPacket
{
    uint32_t packetType;
    // This padding word makes the doubles start at byte 8.
    uint32_t unused0;
    double zoomNormalized;
    double zoomMapped;
    double focusNormalized;
    double focusMapped;
    double irisNormalized;
    double irisMapped;
    // Nine doubles take 72 bytes, offsets 56 to 127.
    double rotation[9]; // row by row
    double translation[3];
    // Eight bytes bring the record from 152 to 160 bytes.
    uint8_t reserved[8];
};

// Compilation fails if any padding changes the layout.
static_assert(sizeof(TrackingPacket) == 160);
static_assert(offsetof(TrackingPacket, zoomNormalized) == 8);
static_assert(offsetof(TrackingPacket, zoomMapped) == 16);
static_assert(offsetof(TrackingPacket, focusNormalized) == 24);
static_assert(offsetof(TrackingPacket, focusMapped) == 32);
static_assert(offsetof(TrackingPacket, irisNormalized) == 40);
static_assert(offsetof(TrackingPacket, irisMapped) == 48);
static_assert(offsetof(TrackingPacket, rotation) == 56);
static_assert(offsetof(TrackingPacket, translation) == 128);
static_assert(offsetof(TrackingPacket, reserved) == 152);

// Camera pose and lens encoders of one moment (packet type 1).
class ZU_DELVO_API ZuDataStreamCamTrack : public ZuDataStreamBase
{
public:
    static ZuDataStreamCamTrack* Create();
    static void Destroy(ZuDataStreamCamTrack*& packet);

    size_t GetSizeInBytes() const override;
    const uint8_t* Ptr() const override;
    uint8_t* Ptr() override;

    const TrackingPacket& GetData() const { return *data_; }
    TrackingPacket& GetData() { return *data_; }

protected:
    ZuDataStreamCamTrack();
    ~ZuDataStreamCamTrack() override;

private:
    ZuDataStreamCamTrack(const ZuDataStreamCamTrack&);
    ZuDataStreamCamTrack& operator=(const ZuDataStreamCamTrack&);

    // Owned and deleted by the destructor; copying is disabled, so the block is never freed twice.
    TrackingPacket* data_;
};
