#include "preferences/DefaultPreferences.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/PreferenceValues.h"

#include <array>

namespace zu::dlvo
{
namespace
{
using namespace keys;

utility::OwnedPtr<containers::ICompoundObject> BuildDefaultPreferences()
{
    // Table order; the compound object keeps its members in key order anyway.
    const std::array<containers::NamedValue, kPreferenceCount> entries{
        MakeTextPreference(kHarrowenRecordingsRootPath, "${ZU_DELVO_USER_DIR}/data/harrowen/"),
        MakeTextPreference(kDelvoOutputRootPath, "${ZU_DELVO_USER_DIR}/data/delvo/"),
        MakeTextPreference(kTakeNameFormat, "<shot>_<take_number>_<camera>"),
        MakeTextPreference(kOutputPathFormat,
                           "/<project>/<sequence>/<take_name>_<clip_start_tc>/<track>/<take_name>_####"),
        MakeBoolPreference(kExportCameraUSD, true),
        MakeBoolPreference(kExportCameraAlembic, true),
        MakeBoolPreference(kExportCameraFBX, true),
        MakeBoolPreference(kExportCameraFBXNuke, false),
        MakeBoolPreference(kExportCameraJSON, false),
        MakeBoolPreference(kExportLensDistortionMapsEXR, true),
        MakeBoolPreference(kExportLensUndistortionMapsEXR, true),
        MakeBoolPreference(kExportPTSPointCloud, false),
        MakeBoolPreference(kExportFBXPointCloud, false),
        MakeBoolPreference(kUseTimecodeForKeyFrameLabeling, false),
        MakeInt64Preference(kKeyframeCustomLabelingStartNumber, 1),
        MakeTextPreference(kFBXFileStructure, "binary"),
        MakeBoolPreference(kUseFBXLegacyFileFormatVersion, false),
        MakeTextPreference(kLogLevel, "INFO"),
        MakeDoublePreference(kFrustumOverscanMultiplier, 1.2),
        MakeUInt32Preference(kImageWidth, 1920),
        MakeDoublePreference(kPixelAspect, 1.0),
        MakeDoubleVectorPreference(kRetargetSensorSizeInMm, {8.9, 17.8}),
        MakeDoubleVectorPreference(kRetargetOpticalFilmOffsetRelativeInMm, {0.0, 0.0}),
    };
    return containers::MakeCompound(entries);
}
} // namespace

const containers::ICompoundObject* GetDefaultPreferences()
{
    static const utility::OwnedPtr<containers::ICompoundObject> defaults = BuildDefaultPreferences();
    return defaults.get();
}
} // namespace zu::dlvo
