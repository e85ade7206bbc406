/*
 * Declares the clip-information packet and its fixed record: a type word followed by 9244 bytes
 * that are not interpreted. Static asserts pin the 9248-byte size and the offset of the data.
 */
#pragma once

#include "io/packets/ZuDataStreamBase.h"

#include <cstddef>
#include <cstdint>

// The 9248-byte clip-information record; only the type word has a meaning here.
struct ClipInfoPacket
{
    uint32_t packetType;
    // 4 bytes of type word plus 9244 bytes make 9248.
    uint8_t data[9244];
};

static_assert(sizeof(ClipInfoPacket) == 9248);
// The bytes follow the type word with no padding.
static_assert(offsetof(ClipInfoPacket, data) == 4);

// Clip information (packet type 4096).
class ZU_DELVO_API ZuDataStreamClipInfo : public ZuDataStreamBase
{
public:
    static ZuDataStreamClipInfo* Create();
    static void Destroy(ZuDataStreamClipInfo*& packet);

    size_t GetSizeInBytes() const override;
    const uint8_t* Ptr() const override;
    uint8_t* Ptr() override;

    const ClipInfoPacket& GetData() const { return data_; }
    ClipInfoPacket& GetData() { return data_; }

protected:
    ZuDataStreamClipInfo();
    ~ZuDataStreamClipInfo() override;

private:
    ZuDataStreamClipInfo(const ZuDataStreamClipInfo&);
    ZuDataStreamClipInfo& operator=(const ZuDataStreamClipInfo&);

    // Held by value, so the object is as large as the record; copying is disabled.
    ClipInfoPacket data_;
};
