#pragma once

#include "export/outputs/alembic/ArchiveTree.h"
#include "export/outputs/alembic/CameraArchiveInput.h"

namespace zu::dlvo::exporter::alembic
{

// The archive of a camera stage, mapped as USD's Alembic plug-in maps it:
//   top object: compound "Usd" holding the stage's fields as metadata (Usd:timeCodesPerSecond is the
//     frames per second, so sample times are time code / frames per second);
//   "<name>": an Xform with .xform (.inherits, .ops, .vals per key; isNotConstantIdentity and
//     .animChans when the transform is off identity or animated);
//   "<name>Shape": a Camera with .geom/.core (Alembic's 16 camera values, apertures in centimetres),
//     projection, clippingPlanes, fStop and focusDistance.
ArchiveTree BuildCameraArchive(const CameraArchiveInput& input);

} // namespace zu::dlvo::exporter::alembic
