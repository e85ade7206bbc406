#pragma once

#include "ZuDelvoExport.h"

#include <cstddef>
#include <cstdint>

// Base of the exported data-stream packets: a fixed binary layout whose first 32-bit word is the packet
// type. Packets live on the heap of the library that made them: created by each class's static Create,
// destroyed through Release (or the static Destroy), never copied.
class ZU_DELVO_API ZuDataStreamBase
{
public:
    enum ePacketType : uint32_t
    {
        eImage = 0,
        eCamTrack = 1,
        eFilmImage = 4,
        eDistortMap = 16,
        eOpticalParameters = 32,
        eClipInfo = 4096,
    };

    // Copies exactly GetSizeInBytes() bytes, type word included; fewer bytes are reported and refused.
    virtual bool FromPtr(const uint8_t* data, const size_t& size);
    virtual size_t GetSizeInBytes() const = 0;
    // The first word as stored.
    virtual ePacketType GetPacketType() const;
    virtual void Release();
    // Writes the error as one line to standard error.
    virtual void OnDecodingFromPtrError(const char* text);
    virtual const uint8_t* Ptr() const = 0;
    virtual uint8_t* Ptr() = 0;

    const uint8_t* ToPtr() const { return Ptr(); }
    uint8_t* ToPtr() { return Ptr(); }

    // Releases a non-null packet and nulls the pointer.
    static void Destroy(ZuDataStreamBase*& packet);

protected:
    ZuDataStreamBase() = default;
    virtual ~ZuDataStreamBase();

    // What FromPtr reports through OnDecodingFromPtrError when the bytes do not hold the packet.
    static constexpr const char* kWrongSizeText = "ZuDataStreamBase::FromPtr with wrong size ";

    // The base rule of FromPtr, for kinds that prepare themselves first.
    bool CopyFromBytes(const uint8_t* data, size_t size);

private:
    ZuDataStreamBase(const ZuDataStreamBase&);
    ZuDataStreamBase& operator=(const ZuDataStreamBase&);
};

// Destroys a packet of a derived class through its base and nulls the pointer.
template <class Packet>
void ZuDestroyPacket(Packet*& packet)
{
    if (packet != nullptr)
    {
        packet->Release();
        packet = nullptr;
    }
}
