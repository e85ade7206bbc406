#pragma once

// The names of the user preferences, as they appear in saved files and in the compound objects.
namespace zu::dlvo::keys
{
inline constexpr const char* kHarrowenRecordingsRootPath = "HarrowenRecordingsRootPath";
inline constexpr const char* kDelvoOutputRootPath = "DelvoOutputRootPath";
inline constexpr const char* kTakeNameFormat = "TakeNameFormat";
inline constexpr const char* kOutputPathFormat = "OutputPathFormat";
inline constexpr const char* kExportCameraUSD = "ExportCameraUSD";
inline constexpr const char* kExportCameraAlembic = "ExportCameraAlembic";
inline constexpr const char* kExportCameraFBX = "ExportCameraFBX";
inline constexpr const char* kExportCameraFBXNuke = "ExportCameraFBXNuke";
inline constexpr const char* kExportCameraJSON = "ExportCameraJSON";
inline constexpr const char* kExportLensDistortionMapsEXR = "ExportLensDistortionMapsEXR";
inline constexpr const char* kExportLensUndistortionMapsEXR = "ExportLensUndistortionMapsEXR";
inline constexpr const char* kExportPTSPointCloud = "ExportPTSPointCloud";
inline constexpr const char* kExportFBXPointCloud = "ExportFBXPointCloud";
inline constexpr const char* kUseTimecodeForKeyFrameLabeling = "UseTimecodeForKeyFrameLabeling";
inline constexpr const char* kKeyframeCustomLabelingStartNumber = "KeyframeCustomLabelingStartNumber";
inline constexpr const char* kFBXFileStructure = "FBXFileStructure";
inline constexpr const char* kUseFBXLegacyFileFormatVersion = "UseFBXLegacyFileFormatVersion";
inline constexpr const char* kLogLevel = "LogLevel";
inline constexpr const char* kFrustumOverscanMultiplier = "FrustumOverscanMultiplier";
inline constexpr const char* kImageWidth = "ImageWidth";
inline constexpr const char* kPixelAspect = "PixelAspect";
inline constexpr const char* kRetargetSensorSizeInMm = "RetargetSensorSizeInMm";
inline constexpr const char* kRetargetOpticalFilmOffsetRelativeInMm = "RetargetOpticalFilmOffsetRelativeInMm";

inline constexpr unsigned kPreferenceCount = 23;
} // namespace zu::dlvo::keys

// Log contexts of the preference code.
namespace zu::dlvo
{
inline constexpr const char* kUserPreferencesContext = "UserPreferences";
inline constexpr const char* kDelvoApiContext = "DelvoAPI";
} // namespace zu::dlvo
