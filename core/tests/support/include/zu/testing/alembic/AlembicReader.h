#pragma once

#include "zu/testing/alembic/AlembicArchive.h"

#include <filesystem>

namespace zu::testing::alembic
{

// Reads a whole Alembic (Ogawa) archive: objects, property headers, stored samples, time samplings and
// indexed metadata. Throws std::runtime_error for anything malformed or for an unfrozen file.
AlembicArchive ReadAlembicArchive(const std::filesystem::path& path);

} // namespace zu::testing::alembic
