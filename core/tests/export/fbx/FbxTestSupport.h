#pragma once

#include "export/outputs/fbx/FbxAMatrix.h"
#include "export/outputs/fbx/FbxExport.h"
#include "geometry/Camera.h"

#include <string>
#include <vector>

namespace zu::dlvo::exporter::fbx::testing
{

// A camera with a pose drawn from the seed (any rotation, translation within 5 m), a 36 x 24 mm sensor,
// a focal length between 20 and 80 mm and a mapped focus distance between 1 and 10 m.
utility::geometry::Camera PoseCamera(unsigned seed);

// Records with labels first, first + 1, ... of PoseCamera(seed + i).
std::vector<FbxCameraRecord> PoseRecords(int count, unsigned seed, uint64_t firstLabel = 0);

// The camera's world transform as the USD stage states it: inverse(A x X), A = rotation rows and
// translation row, X the half turn about X with c = cos(pi), s = sin(pi). A USD camera looks along -Z,
// up +Y.
fbx::FbxAMatrix UsdCameraTransform(const utility::geometry::Camera& camera);

// The full path of a program found on PATH, or empty.
std::string FindProgram(const std::string& name);

// The focal length of a camera: sensor width over twice the tangent of half its horizontal field of view.
double FocalLengthOf(const utility::geometry::Camera& camera);

} // namespace zu::dlvo::exporter::fbx::testing
