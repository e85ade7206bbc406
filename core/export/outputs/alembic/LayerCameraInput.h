#pragma once

#include "export/outputs/alembic/CameraArchiveInput.h"

#include "export/outputs/usd/UsdStage.h"

#include <optional>

namespace zu::dlvo::exporter::alembic
{

// The camera of a USD layer as the Alembic writer takes it: the first root prim of type "Camera", keyed
// at every time code any of its attributes has a sample at, with the values the camera schema reads
// there; the layer's frames per second (24, USD's default, when not set), time codes and up axis.
// Nothing when the layer has no camera prim.
std::optional<CameraArchiveInput> CameraArchiveInputFromLayer(const usd::Layer& layer);

} // namespace zu::dlvo::exporter::alembic
