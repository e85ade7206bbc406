/*
 * Plugs the Alembic camera writer into the USD format registry under the "abc" extension.
 */
#include "AlembicFileFormat.h"

#include "ArchiveFile.h"
#include "ArchiveLayout.h"
#include "CameraArchive.h"
#include "LayerCameraInput.h"

#include "export/usd/FileFormatRegistry.h"

#include <memory>

namespace zu::dlvo::alembic
{

bool AlembicFileFormat::WriteToStream(const usd::Layer& layer, std::ostream& out) const
{
    // Without a root Camera prim in the layer, nothing is written to the stream.
    const auto input = CameraArchiveInputFromLayer(layer);
    if (!input)
    {
        return false;
    }
    // The keys are built into an archive, laid out into bytes and streamed, and the stream's
    // result is returned.
    return WriteArchiveToStream(LayOutArchive(BuildCameraArchive(*input)), out);
}

} // namespace zu::dlvo::alembic

namespace zu::usd
{

void RegisterAlembicFileFormat(FileFormatRegistry& registry)
{
    registry.Register({"abc"}, std::make_shared<dlvo::alembic::AlembicFileFormat>());
}

} // namespace zu::usd
