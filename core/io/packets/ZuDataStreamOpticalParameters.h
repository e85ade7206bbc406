/*
 * Declares the fixed byte layout of an optical-parameters record and the packet class that owns
 * one. The struct is read and written as raw bytes through Ptr and GetSizeInBytes, so its offsets
 * are pinned by static_asserts; GetData gives typed access to the same storage. Instances come
 * only from Create and go through Destroy, because construction and destruction are protected and
 * copying is private.
 */
#pragma once

#include "io/packets/ZuDataStreamBase.h"

#include <cstddef>
#include <cstdint>

// The 312-byte optical-parameters record. Lengths in millimetres, angles in degrees.
struct OpticalParametersPacket
{
    uint32_t packetType;
    // Pads packetType out to the 8-byte boundary the first double needs, so horizontalFieldOfView
    // sits at offset 8.
    uint32_t unused0;
    double horizontalFieldOfView;
    double verticalFieldOfView;
    double imageCenterX;
    double imageCenterY;
    int32_t distortionType;
    // Same role after the 4-byte distortionType at offset 40, so sensorSize starts at 48.
    uint32_t unused1;
    double sensorSize[2];
    uint32_t resolution[2];
    double aspectRatio; // resolution x / resolution y, -1 when y is 0
    double frustumTop;
    double frustumBottom;
    double frustumLeft;
    double frustumRight;
    double parameters[16];
    double retargetSensorSizeA[2];
    float retargetFilmOffsetA[2];
    double retargetSensorSizeB[2];
    float retargetFilmOffsetB[2];
    float sixthSizePair[2];
    uint8_t unused2[8];
    uint32_t timecode;
    uint8_t unused3[4];
};

// The asserts catch any compiler padding or field edit that would shift the bytes; 312 is a
// multiple of 8, so no tail padding follows unused3 at offset 308.
static_assert(sizeof(OpticalParametersPacket) == 312);
static_assert(offsetof(OpticalParametersPacket, horizontalFieldOfView) == 8);
static_assert(offsetof(OpticalParametersPacket, verticalFieldOfView) == 16);
static_assert(offsetof(OpticalParametersPacket, imageCenterX) == 24);
static_assert(offsetof(OpticalParametersPacket, imageCenterY) == 32);
static_assert(offsetof(OpticalParametersPacket, distortionType) == 40);
static_assert(offsetof(OpticalParametersPacket, sensorSize) == 48);
static_assert(offsetof(OpticalParametersPacket, resolution) == 64);
static_assert(offsetof(OpticalParametersPacket, aspectRatio) == 72);
static_assert(offsetof(OpticalParametersPacket, frustumTop) == 80);
static_assert(offsetof(OpticalParametersPacket, frustumBottom) == 88);
static_assert(offsetof(OpticalParametersPacket, frustumLeft) == 96);
static_assert(offsetof(OpticalParametersPacket, frustumRight) == 104);
static_assert(offsetof(OpticalParametersPacket, parameters) == 112);
static_assert(offsetof(OpticalParametersPacket, retargetSensorSizeA) == 240);
static_assert(offsetof(OpticalParametersPacket, retargetFilmOffsetA) == 256);
static_assert(offsetof(OpticalParametersPacket, retargetSensorSizeB) == 264);
static_assert(offsetof(OpticalParametersPacket, retargetFilmOffsetB) == 280);
static_assert(offsetof(OpticalParametersPacket, sixthSizePair) == 288);
static_assert(offsetof(OpticalParametersPacket, unused2) == 296);
static_assert(offsetof(OpticalParametersPacket, timecode) == 304);

// Lens-model parameters of one moment (packet type 32).
class ZU_DELVO_API ZuDataStreamOpticalParameters : public ZuDataStreamBase
{
public:
    static ZuDataStreamOpticalParameters* Create();
    static void Destroy(ZuDataStreamOpticalParameters*& packet);

    size_t GetSizeInBytes() const override;
    const uint8_t* Ptr() const override;
    uint8_t* Ptr() override;

    // Both overloads return the same storage Ptr exposes, so typed edits show in the raw bytes.
    const OpticalParametersPacket& GetData() const { return data_; }
    OpticalParametersPacket& GetData() { return data_; }

protected:
    ZuDataStreamOpticalParameters();
    ~ZuDataStreamOpticalParameters() override;

private:
    // Declared private so no code outside the class can copy a packet.
    ZuDataStreamOpticalParameters(const ZuDataStreamOpticalParameters&);
    ZuDataStreamOpticalParameters& operator=(const ZuDataStreamOpticalParameters&);

    OpticalParametersPacket data_;
};
