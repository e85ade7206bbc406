#pragma once

#include "io/packets/ZuDataStreamImage.h"

#include <boost/serialization/version.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace zu::io
{

// The archived form of a distortion-map packet, standing in for the packet itself: the exported packet
// class keeps its destructor to itself, which the archive library would need to reach.
struct DistortMapRecord
{
    ZuDataStreamDistortMap* packet = nullptr;
};

} // namespace zu::io

// Text archive of a distortion-map payload: the packet's byte count, then each byte as a number.
// Defined for the text archives only.
namespace boost::serialization
{

template <class Archive>
void serialize(Archive& archive, zu::io::DistortMapRecord& record, const unsigned int version);

} // namespace boost::serialization

BOOST_CLASS_VERSION(zu::io::DistortMapRecord, 0)

namespace zu::io
{

// Fills the packet from a recorded distortion-map payload; failures are logged under "LoadArchive".
void LoadDistortMap(std::span<const uint8_t> payload, ZuDataStreamDistortMap& packet);
// The same; false, reading nothing, for a null packet.
bool LoadDistortMap(std::span<const uint8_t> payload, ZuDataStreamDistortMap* packet);

// Appends the packet's archive to the bytes.
void SaveDistortMap(const ZuDataStreamDistortMap& packet, std::vector<uint8_t>& bytes);

} // namespace zu::io
