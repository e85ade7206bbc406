#pragma once

#include "export/outputs/fbx/FbxAMatrix.h"
#include "export/outputs/fbx/FbxExport.h"
#include "export/outputs/fbx/FbxTime.h"

#include <string>

namespace zu::dlvo::exporter::fbx
{

// "Generic", "Nuke" or "Undefined".
std::string TargetConventionName(FbxTargetConvention target);

// The axis matrix C that follows the camera matrix (row-vector convention). Generic swaps X and Z with a
// mirror (determinant -1); Nuke turns half way about X; Undefined is the identity.
fbx::FbxAMatrix AxisConversionMatrix(FbxTargetConvention target);

// Centimetres per recorded metre: 100 for Generic, 1 otherwise.
double UnitScale(FbxTargetConvention target);

// The time mode of a track rate, by its whole part: 23 -> 23.976, 24, 25, 29 -> 29.97 (29.97 drop with the
// flag), 30 (30 drop with the flag), 48, 50, 59 -> 59.94, 60, 72, 96, 100, 119 -> 119.88, 120, 1000; every
// other rate, and a rate that is not a finite positive number, is Custom.
fbx::TimeMode TimeModeForFrameRate(double frameRate, bool dropFrame);

// The rate written as the custom frame rate: the track rate when it is a finite positive number, else 24.
double CustomFrameRateFor(double frameRate);

// The key time of a frame in a file written at the frame rate: at the rate of its time mode, or at its
// custom rate.
fbx::FbxTime KeyTimeOfFrame(double frame, double frameRate);

} // namespace zu::dlvo::exporter::fbx
