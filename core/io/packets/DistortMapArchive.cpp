/*
 * Serializes a distortion-map packet into Boost text archives as a byte count followed by each
 * byte as an unsigned number, and loads it back through the packet's FromPtr. The serialize
 * overload picks the save or load helper from the archive's direction and is instantiated for
 * three text archive types. The zu::io functions wrap the packet pointer in a DistortMapRecord and
 * hand it to srz::LoadArchive or srz::SaveArchive.
 */
#include "io/packets/DistortMapArchive.h"

#include "log/Log.h"
#include "srz/BoundedTextIArchive.h"
#include "srz/LoadArchive.h"
#include "srz/SaveArchive.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

namespace boost::serialization
{

namespace
{

template <class Archive>
void SaveDistortMapBytes(Archive& archive, const ZuDataStreamDistortMap& packet)
{
    // The packet is const here, so ToPtr calls the const Ptr, which does not resize the block; the
    // count and the bytes both reflect the storage as last brought up to date.
    const uint64_t count = packet.GetSizeInBytes();
    archive << count;
    const uint8_t* bytes = packet.ToPtr();
    for (uint64_t i = 0; i < count; ++i)
    {
        // Each byte is written as an unsigned int, the same type Load reads back.
        const unsigned int value = bytes[i];
        archive << value;
    }
}

// The stored count never sizes anything: bytes are taken one by one, so a count the archive does not
// hold ends in a stream error instead of a huge allocation.
template <class Archive>
void LoadDistortMapBytes(Archive& archive, ZuDataStreamDistortMap& packet)
{
    // A null block is refused before the count is read, so nothing is taken from the archive.
    if (packet.ToPtr() == nullptr)
    {
        zu::log::Log(zu::log::Level::Error, "ZuviSerializers",
                     "[Serialize ZuDataStreamDistortMap] Error, imageData is invalid!\n");
        return;
    }
    uint64_t count = 0;
    archive >> count;
    std::vector<uint8_t> bytes;
    for (uint64_t i = 0; i < count; ++i)
    {
        unsigned int value = 0;
        archive >> value;
        bytes.push_back(static_cast<uint8_t>(value));
    }
    // FromPtr takes the header from the first 20 bytes and refuses, with its own error report, a
    // count below 20 or below the header's pixel bytes, leaving the packet unchanged.
    packet.FromPtr(bytes.data(), static_cast<size_t>(count));
}

} // namespace

// The stored version is not looked at.
template <class Archive>
void serialize(Archive& archive, zu::io::DistortMapRecord& record, const unsigned int /*version*/)
{
    // record.packet must be non-null; the zu::io wrappers always fill it with a real packet.
    if constexpr (Archive::is_saving::value)
    {
        SaveDistortMapBytes(archive, *record.packet);
    }
    else
    {
        LoadDistortMapBytes(archive, *record.packet);
    }
}

// The template body lives only in this file, so only these three archive types can use it.
template void serialize(archive::text_oarchive&, zu::io::DistortMapRecord&, const unsigned int);
template void serialize(archive::text_iarchive&, zu::io::DistortMapRecord&, const unsigned int);
template void serialize(zu::srz::BoundedTextIArchive&, zu::io::DistortMapRecord&, const unsigned int);

} // namespace boost::serialization

namespace zu::io
{

void LoadDistortMap(std::span<const uint8_t> payload, ZuDataStreamDistortMap& packet)
{
    DistortMapRecord record{&packet};
    srz::LoadArchive(payload, record);
}

bool LoadDistortMap(std::span<const uint8_t> payload, ZuDataStreamDistortMap* packet)
{
    if (packet == nullptr)
    {
        return false;
    }
    LoadDistortMap(payload, *packet);
    return true;
}

void SaveDistortMap(const ZuDataStreamDistortMap& packet, std::vector<uint8_t>& bytes)
{
    // The save path only reads through this pointer.
    const DistortMapRecord record{const_cast<ZuDataStreamDistortMap*>(&packet)};
    srz::SaveArchive(bytes, record);
}

} // namespace zu::io
