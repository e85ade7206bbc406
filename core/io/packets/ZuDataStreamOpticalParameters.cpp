/*
 * Creates, sizes and exposes one optical-parameters packet: Create and Destroy pair up around the
 * protected constructor and destructor, and both Ptr overloads hand out the raw bytes of the fixed
 * 312-byte record.
 */
#include "io/packets/ZuDataStreamOpticalParameters.h"

ZuDataStreamOpticalParameters* ZuDataStreamOpticalParameters::Create()
{
    return new ZuDataStreamOpticalParameters();
}

void ZuDataStreamOpticalParameters::Destroy(ZuDataStreamOpticalParameters*& packet)
{
    ZuDestroyPacket(packet);
}

// data_{} zero-fills every field, the spare ones included, before the packet type is set.
ZuDataStreamOpticalParameters::ZuDataStreamOpticalParameters() : data_{}
{
    data_.packetType = eOpticalParameters;
}

ZuDataStreamOpticalParameters::~ZuDataStreamOpticalParameters() = default;

size_t ZuDataStreamOpticalParameters::GetSizeInBytes() const
{
    return sizeof(OpticalParametersPacket);
}

const uint8_t* ZuDataStreamOpticalParameters::Ptr() const
{
    return reinterpret_cast<const uint8_t*>(&data_);
}

uint8_t* ZuDataStreamOpticalParameters::Ptr()
{
    return reinterpret_cast<uint8_t*>(&data_);
}
