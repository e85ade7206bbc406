#pragma once

#include "io/SampleLayout.h"
#include "time/FrameRate.h"
#include "time/Timecode.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace zu::dlvo
{

// The record the recording application keeps in the 944 bytes of user data of every sample: when the
// sample arrived, the track's frequency and the sample's timecode.
struct UserHeader
{
    // Milliseconds since 1970-01-01 UTC.
    int64_t arrivalTime = 0;
    // Carried through; nothing here reads them.
    int64_t auxiliaryInteger = -1;
    std::array<uint8_t, 8> auxiliaryValue{};
    time::Timecode timecode;
    time::FrameRate frequency;

    // Reads the text archive at the start of the 944 bytes. Every failure, also user data that holds no
    // archive at all, is logged under "LoadArchive"; fields not read keep their defaults.
    static UserHeader Decode(const uint8_t* userData);
    // The header when the whole archive is read; nothing when any field is not (the same log lines).
    static std::optional<UserHeader> DecodeWhole(const uint8_t* userData);
    // The archive text followed by zeros; null when the text does not fit in 944 bytes.
    static std::unique_ptr<io::UserDataBlock> Encode(const UserHeader& userHeader);
};

// A user-data block holding the text and zeros after it; null when the text is longer than the block.
std::unique_ptr<io::UserDataBlock> MakeUserDataBlock(std::span<const uint8_t> text);

// A new block of 944 zero bytes.
std::unique_ptr<io::UserDataBlock> AllocateUserData();
// A new empty payload.
std::unique_ptr<std::vector<uint8_t>> AllocatePayload();

} // namespace zu::dlvo
