#pragma once

#include "io/SampleLayout.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zu::io::encode
{

// The finished 1024-byte header of one sample: magic 42, payload size, SHA-512 of the payload, user data.
// Null when either part is missing.
std::unique_ptr<SampleHeaderBlock> BuildSampleHeader(const UserDataBlock* userData,
                                                     const std::vector<uint8_t>* payload);

// A new copy of a finished header.
std::unique_ptr<SampleHeaderBlock> CopySampleHeader(const SampleHeaderBlock& header);

} // namespace zu::io::encode
