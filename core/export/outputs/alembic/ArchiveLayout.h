#pragma once

#include "export/outputs/alembic/ArchiveTree.h"

#include <cstdint>
#include <vector>

namespace zu::dlvo::exporter::alembic
{

// The version words of the archive's root: the AbcCoreOgawa file version and the Alembic library
// version whose layout this writer follows (readers need 9999 or more).
inline constexpr int32_t kOgawaFileVersion = 0;
inline constexpr int32_t kAlembicLibraryVersion = 10808;

// Lays the archive out as an Ogawa container with its headers, indexed metadata, time samplings and
// hashes. The result is complete but not yet frozen (see OgawaBuilder).
std::vector<uint8_t> LayOutArchive(const ArchiveTree& tree);

} // namespace zu::dlvo::exporter::alembic
