#pragma once

#include "export/outputs/usd/LayerExport.h"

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

} // namespace zu::dlvo::exporter::alembic
