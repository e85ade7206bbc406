#pragma once

#include "export/outputs/alembic/ArchiveTree.h"

#include "export/outputs/usd/UsdStage.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::alembic
{

// One key of the camera, as the stage holds it at one time code.
struct CameraArchiveKey
{
    double timeCode = 0.0;
    // The camera's transform, row after row (row-vector convention, translation in the last row).
    std::array<double, 16> transform{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Millimetres, as the stage holds them.
    float focalLength = 50.0f;
    float horizontalAperture = 20.955f;
    float verticalAperture = 15.2908f;
    float horizontalApertureOffset = 0.0f;
    float verticalApertureOffset = 0.0f;
    float nearClippingPlane = 1.0f;
    float farClippingPlane = 1000000.0f;
    float fStop = 0.0f;
    float focusDistance = 0.0f;
    std::string projection = "perspective";
};

// An animated camera stage, ready to be written as an Alembic archive: a transform object named after
// the camera with a camera child "<name>Shape", one sample per key at time code / frames per second.
struct CameraArchiveInput
{
    std::string cameraName = "GallomirCamera";
    double framesPerSecond = 24.0;
    std::optional<double> startTimeCode;
    std::optional<double> endTimeCode;
    std::optional<std::string> upAxis;
    // Keys in ascending time code.
    std::vector<CameraArchiveKey> keys;
    // "_ai_DateWritten" of the archive metadata; the current local time when not given.
    std::optional<std::string> dateWritten;
};

// The time of a key in the archive, in seconds.
double SecondsOfTimeCode(double timeCode, double framesPerSecond);

// The camera of a USD layer as the Alembic writer takes it: the first root prim of type "Camera", keyed
// at every time code any of its attributes has a sample at, with the values the camera schema reads
// there; the layer's frames per second (24, USD's default, when not set), time codes and up axis.
// Nothing when the layer has no camera prim.
std::optional<CameraArchiveInput> CameraArchiveInputFromLayer(const usd::Layer& layer);

// The archive of a camera stage, mapped as USD's Alembic plug-in maps it:
//   top object: compound "Usd" holding the stage's fields as metadata (Usd:timeCodesPerSecond is the
//     frames per second, so sample times are time code / frames per second);
//   "<name>": an Xform with .xform (.inherits, .ops, .vals per key; isNotConstantIdentity and
//     .animChans when the transform is off identity or animated);
//   "<name>Shape": a Camera with .geom/.core (Alembic's 16 camera values, apertures in centimetres),
//     projection, clippingPlanes, fStop and focusDistance.
ArchiveTree BuildCameraArchive(const CameraArchiveInput& input);

} // namespace zu::dlvo::exporter::alembic
