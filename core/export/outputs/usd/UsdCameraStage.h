#pragma once

#include "export/outputs/usd/CameraSchema.h"
#include "export/outputs/usd/LayerExport.h"
#include "export/outputs/usd/UsdStage.h"
#include "geometry/Camera.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::usd
{

// One kept camera sample of a USD view and the stage time code it is keyed at.
struct UsdCameraRecord
{
    utility::geometry::Camera camera;
    double timeCode = 0.0;
};

// Stage formats: the extension a path without a known extension is given. Which of them can be written
// is the caller's registry's to say (the export's registry: core/export/StageFormatRegistry.h).
enum class StageFormat
{
    Usda, // ".usda", USD's text
    Usdc, // ".usdc", USD's binary, which this build cannot write: asking for it is reported
    Abc,  // ".abc", Alembic
};

// The camera stage keyed one record at a time, for a caller that streams its samples in: each record is
// authored when it is added and none is kept. Save writes what WriteUsdCameraStage writes for the same
// records in the same order. Stays where it was made (the camera schema points into its stage).
class UsdCameraStageBuilder
{
public:
    UsdCameraStageBuilder();
    UsdCameraStageBuilder(const UsdCameraStageBuilder&) = delete;
    UsdCameraStageBuilder& operator=(const UsdCameraStageBuilder&) = delete;

    // Room for `count` keys.
    void ReserveKeys(std::size_t count) { camera_.ReserveSamples(count); }
    // Authors the record at its time code; a key that cannot be set is reported and left out, its time
    // code still counts for the stage's range.
    void AddKey(const UsdCameraRecord& record);
    // The records added, keyed or not.
    std::size_t RecordCount() const { return recordCount_; }
    const usd::Stage& GetStage() const { return stage_; }
    // Sets the frames per second and the range of the time codes added and saves the stage as
    // WriteUsdCameraStage does. Failures are reported; false when nothing was written.
    bool Save(double framesPerSecond, const std::string& path, StageFormat format,
              const usd::FileFormatRegistry& registry);

private:
    usd::Stage stage_;
    usd::CameraSchema camera_;
    double start_;
    double end_ = 0.0;
    std::size_t recordCount_ = 0;
};

// Builds the camera stage of the records (one time sample per record at its time code, up axis Y, the
// given frames per second, start and end time codes the smallest and largest key) and saves it with
// SaveUsdSceneWithFormat. Failures are error records of the category "USD"; a key that cannot be set
// is left out and the stage is still written. False when nothing was written.
bool WriteUsdCameraStage(const std::vector<UsdCameraRecord>& records, double framesPerSecond,
                         const std::string& path, StageFormat format,
                         const usd::FileFormatRegistry& registry);

// Authors one time sample of the record's camera at `timeCode`. A camera without aspect ratio, sensor
// or usable projection centre is reported and authors nothing.
bool SetUsdCameraKey(usd::CameraSchema& camera, const UsdCameraRecord& record, double timeCode);

// Saves the stage's root layer to `path` with the extension of the path when the registry knows it,
// else the extension of `format`. Reports every failure; false when nothing was written.
bool SaveUsdSceneWithFormat(const usd::Stage& stage, const std::string& path, StageFormat format,
                            const usd::FileFormatRegistry& registry);

// A stage of one camera keyed at time code 0, saved to a file or written into `text`.
bool WriteUsdCameraToFile(const UsdCameraRecord& record, const std::string& path, StageFormat format,
                          const usd::FileFormatRegistry& registry);
bool WriteUsdCameraToString(const UsdCameraRecord& record, std::string& text);

} // namespace zu::dlvo::exporter::usd
