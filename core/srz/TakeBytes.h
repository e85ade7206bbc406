#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "take/Take.h"

namespace zu::srz
{

// Appends the take's text archive to the byte vector (SaveArchive's failure rules).
void WriteTakeArchive(const dlvo::take::Take& take, std::vector<uint8_t>& bytes);

// A default take loaded from the text archive in the bytes (LoadArchive's failure rules). Bytes that
// hold no text archive at all make the archive's opening throw to the caller.
dlvo::take::Take ReadTakeArchive(std::span<const uint8_t> bytes);

} // namespace zu::srz
