/*
 * Writes the FBX camera files that the preferences ask for. ExportCameraFbx reads the two switches
 * and calls WriteCameraFbx once for each one that is on. WriteCameraFbx reads the format
 * preferences, builds a CameraFBXView and feeds it the samples. The file is written when that view
 * is destroyed at the end of WriteCameraFbx.
 */
#include "export/outputs/fbx/ExportCameraFbx.h"

#include "export/ExportErrors.h"
#include "export/FeedCameraView.h"
#include "export/outputs/fbx/CameraFBXView.h"
#include "preferences/GetPreference.h"
#include "preferences/PreferenceKeys.h"

namespace zu::dlvo::exporter::fbx
{

void ExportCameraFbx(const std::vector<io::SampleHandle>& samples, const std::string& base,
                     const time::TimecodeRange& range, const FrameLabelling& labelling,
                     const containers::ICompoundObject* preferences)
{
    const bool generic = GetPreference<bool>(preferences, keys::kExportCameraFBX);
    const bool nuke = GetPreference<bool>(preferences, keys::kExportCameraFBXNuke);
    // With both switches off, it returns before the empty check, so no "no data" report is made.
    if (!generic && !nuke)
    {
        return;
    }
    if (samples.empty())
    {
        ReportNoData();
        return;
    }
    if (generic)
    {
        // The generic file is written first; each call builds its own view over the same samples,
        // so the two files are independent.
        WriteCameraFbx(samples, base, range, labelling, preferences, FbxTargetConvention::Generic);
    }
    if (nuke)
    {
        WriteCameraFbx(samples, base, range, labelling, preferences, FbxTargetConvention::Nuke);
    }
}

void WriteCameraFbx(const std::vector<io::SampleHandle>& samples, const std::string& base,
                    const time::TimecodeRange& range, const FrameLabelling& labelling,
                    const containers::ICompoundObject* preferences, FbxTargetConvention target)
{
    const bool legacy = GetPreference<bool>(preferences, keys::kUseFBXLegacyFileFormatVersion);
    const FbxFileStructure structure =
        ParseFbxFileStructure(GetPreference<std::string>(preferences, keys::kFBXFileStructure));
    // The view writes the file when it goes out of scope.
    CameraFBXView view(base, samples.size(), target, legacy, structure, range, labelling.byTimecode,
                       labelling.StartLabel(), 1.0);
    FeedCameraView(view, samples);
}

} // namespace zu::dlvo::exporter::fbx
