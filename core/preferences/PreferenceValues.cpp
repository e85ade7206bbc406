#include "preferences/PreferenceValues.h"

#include "containers/PlainTypeNames.h"
#include "preferences/PreferenceKeys.h"

#include <array>

namespace zu::dlvo
{
namespace
{
using containers::ISharedTypelessObject;
using containers::IUniqueTypelessObject;
using utility::OwnedPtr;
} // namespace

containers::NamedValue MakeTextPreference(const char* key, const char* text)
{
    return {containers::MakeStringValue(text), key};
}

containers::NamedValue MakeBoolPreference(const char* key, bool value)
{
    return {containers::MakeSharedTrivialValue(value), key};
}

containers::NamedValue MakeInt64Preference(const char* key, std::int64_t value)
{
    return {containers::MakeSharedTrivialValue(value), key};
}

containers::NamedValue MakeUInt32Preference(const char* key, std::uint32_t value)
{
    return {containers::MakeSharedTrivialValue(value), key};
}

containers::NamedValue MakeDoublePreference(const char* key, double value)
{
    return {containers::MakeSharedTrivialValue(value), key};
}

containers::NamedValue MakeDoubleVectorPreference(const char* key, const std::vector<double>& values)
{
    OwnedPtr<containers::IDoubleVectorObject> vector = containers::MakeDoubleVector(values);
    OwnedPtr<IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    unique->SetData(vector.release());
    unique->SetValueTypeInfo(utility::TypeInfoOf<containers::IDoubleVectorObject>());
    return {containers::MakeSharedValue(std::move(unique)), key};
}

namespace
{
utility::OwnedPtr<containers::ICompoundObject> BuildDefaultPreferences()
{
    using namespace keys;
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
