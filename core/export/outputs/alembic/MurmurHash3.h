#pragma once

#include "export/outputs/alembic/Digest.h"

#include <cstddef>

namespace zu::dlvo::exporter::alembic
{

// MurmurHash3 x64 128-bit (Austin Appleby's public-domain algorithm) with seed 0 over the bytes as
// given. Alembic keys every stored sample with it, so readers can share identical samples.
Digest MurmurHash3x64_128(const void* data, std::size_t size);

} // namespace zu::dlvo::exporter::alembic
