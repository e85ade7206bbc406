#pragma once

#include "geometry/Camera.h"
#include "json/JsonStreamWriter.h"

namespace zu::dlvo::view::json
{

// The "lensModel" value of a camera: the string "unknown" when no camera model can be built for it,
// else its type name, the intrinsic parameters as members, then "distortParameters" and
// "undistortParameters", each in byte-wise name order.
void WriteLensModel(zu::json::JsonStreamWriter& writer, const utility::geometry::Camera& camera);

} // namespace zu::dlvo::view::json
