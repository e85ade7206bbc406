/*
 * Writes camera archives to streams and files: the input becomes an ArchiveTree, then unfrozen
 * Ogawa bytes, then stream output through WriteArchiveToStream, which patches in the frozen flag
 * by seeking back once every byte is written.
 */
#include "export/outputs/alembic/AlembicFileFormat.h"

#include "export/outputs/alembic/ArchiveTree.h"
#include "export/outputs/alembic/OgawaContainer.h"

#include "utility/WholeFile.h"

#include <exception>
#include <memory>

namespace zu::dlvo::exporter::alembic
{

bool AlembicFileFormat::WriteToStream(const usd::Layer& layer, std::ostream& out) const
{
    const auto input = CameraArchiveInputFromLayer(layer);
    if (!input)
    {
        return false;
    }
    return WriteArchiveToStream(LayOutArchive(BuildCameraArchive(*input)), out);
}

void RegisterAlembicFileFormat(usd::FileFormatRegistry& registry)
{
    registry.Register({"abc"}, std::make_shared<AlembicFileFormat>());
}

bool WriteArchiveToStream(const std::vector<uint8_t>& archive, std::ostream& out)
{
    // An archive that does not reach past the flag's offset has no byte to patch, so it is refused
    // before anything is written.
    if (archive.size() <= OgawaBuilder::kFrozenOffset)
    {
        return false;
    }
    const std::streampos start = out.tellp();
    out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    out.flush();
    if (!out.good() || start == std::streampos(-1))
    {
        return false;
    }
    const std::streampos end = out.tellp();
    // The seek is relative to where writing began, not to zero, and the stream is returned to its
    // end afterwards.
    out.seekp(start + static_cast<std::streamoff>(OgawaBuilder::kFrozenOffset));
    out.put(static_cast<char>(OgawaBuilder::kFrozen));
    out.seekp(end);
    out.flush();
    return out.good();
}

bool WriteCameraArchiveFile(const std::filesystem::path& path, const CameraArchiveInput& input)
{
    try
    {
        const auto write = [&input](std::ostream& out)
        { return WriteArchiveToStream(LayOutArchive(BuildCameraArchive(input)), out); };
        // Only a Written result counts; any std::exception thrown while building or writing
        // becomes false.
        return utility::WriteFileWhole(path, write) == utility::WholeFileWrite::Written;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

} // namespace zu::dlvo::exporter::alembic
