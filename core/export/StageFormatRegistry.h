#pragma once

#include "export/outputs/usd/LayerExport.h"

#include <memory>

namespace zu::dlvo::exporter
{

// The formats the camera track's stages are saved in: USD's text as "usda" and "usd", and the Alembic
// writer as "abc". Composed here, where the track is exported, so that the USD output takes its formats
// from its caller and never names the Alembic writer, which uses the USD output's stage model.
usd::FileFormatRegistry CreateStageFormatRegistry();

// That registry shared: made once on first use, never changed afterwards.
std::shared_ptr<const usd::FileFormatRegistry> GetStageFormatRegistry();

} // namespace zu::dlvo::exporter
