#pragma once

#include "export/usd/FileFormat.h"

namespace zu::dlvo::alembic
{

// The Alembic writer as a file format of the USD layer's registry ("abc"): writes a layer's camera as
// an Ogawa archive, frozen last. Fails for a layer without a camera prim.
class AlembicFileFormat final : public usd::FileFormat
{
public:
    std::string_view GetFormatId() const override { return "abc"; }
    bool WriteToStream(const usd::Layer& layer, std::ostream& out) const override;
};

} // namespace zu::dlvo::alembic
