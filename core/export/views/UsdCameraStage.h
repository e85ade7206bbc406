#pragma once

#include "export/usd/CameraSchema.h"
#include "export/usd/FileFormatRegistry.h"
#include "export/usd/UsdStage.h"
#include "geometry/Camera.h"

#include <string>
#include <vector>

namespace zu::dlvo::exporter
{

// One kept camera sample of a USD view and the stage time code it is keyed at.
struct UsdCameraRecord
{
    utility::geometry::Camera camera;
    double timeCode = 0.0;
};

// Stage formats: the extension a path without a known extension is given.
enum UsdStageFormat : int
{
    kUsdStageText = 0,    // ".usda"
    kUsdStageBinary = 1,  // ".usdc", which this build cannot write
    kUsdStageAlembic = 2, // ".abc"
};

// The registry used when a caller names none.
const usd::FileFormatRegistry& DefaultUsdRegistry();

// Builds the camera stage of the records (one time sample per record at its time code, up axis Y, the
// given frames per second, start and end time codes the smallest and largest key) and saves it with
// SaveUsdSceneWithFormat. Failures are error records of the category "USD"; a key that cannot be set
// is left out and the stage is still written. False when nothing was written.
bool WriteUsdCameraStage(const std::vector<UsdCameraRecord>& records, double framesPerSecond,
                         const std::string& path, int format,
                         const usd::FileFormatRegistry& registry = DefaultUsdRegistry());

// Authors one time sample of the record's camera at `timeCode`. A camera without aspect ratio, sensor
// or usable projection centre is reported and authors nothing.
bool SetUsdCameraKey(usd::CameraSchema& camera, const UsdCameraRecord& record, double timeCode);

// Saves the stage's root layer to `path` with the extension of the path when the registry knows it,
// else the extension of `format`. Reports every failure; false when nothing was written.
bool SaveUsdSceneWithFormat(const usd::Stage& stage, const std::string& path, int format,
                            const usd::FileFormatRegistry& registry = DefaultUsdRegistry());

// A stage of one camera keyed at time code 0, saved to a file or written into `text`.
bool WriteUsdCameraToFile(const UsdCameraRecord& record, const std::string& path, int format,
                          const usd::FileFormatRegistry& registry = DefaultUsdRegistry());
bool WriteUsdCameraToString(const UsdCameraRecord& record, std::string& text);

} // namespace zu::dlvo::exporter
