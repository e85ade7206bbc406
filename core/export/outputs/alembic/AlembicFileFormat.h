#pragma once

#include "export/outputs/alembic/CameraArchive.h"

#include "export/outputs/usd/LayerExport.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

namespace zu::dlvo::exporter::alembic
{

// The Alembic writer as a file format of the USD layer's registry ("abc"): writes a layer's camera as
// an Ogawa archive, frozen last. Fails for a layer without a camera prim.
class AlembicFileFormat final : public usd::FileFormat
{
public:
    std::string_view GetFormatId() const override { return "abc"; }
    bool WriteToStream(const usd::Layer& layer, std::ostream& out) const override;
};

// Registers the Alembic writer as "abc".
void RegisterAlembicFileFormat(usd::FileFormatRegistry& registry);

// Writes a laid-out (unfrozen) archive to a seekable binary stream positioned at 0, then sets the
// frozen flag as the very last write, so a reader never takes a partly written archive for a whole one.
// False when the stream fails.
bool WriteArchiveToStream(const std::vector<uint8_t>& archive, std::ostream& out);

// The camera stage as an Alembic archive at `path`, written whole or not at all: on any failure no
// temporary file is left and an existing file at `path` stays as it was. The parent folder must exist.
bool WriteCameraArchiveFile(const std::filesystem::path& path, const CameraArchiveInput& input);

} // namespace zu::dlvo::exporter::alembic
