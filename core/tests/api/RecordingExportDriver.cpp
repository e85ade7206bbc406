/*
 * Records each media source export handed to the driver, keeping the take id, source name, output
 * path and the context's timecode range if there is one. When writesFiles is set, it also writes a
 * placeholder "{}" JSON file where the camera track's file would go.
 */
#include "TakeOperationsSupport.h"

#include <fstream>

namespace zu::dlvo::testing
{
void RecordingExportDriver::ExportMediaSourceTracks(const take::Take& take, const take::MediaSource& source,
                                                    query::DirectoryNode&, const OutputConfig& output,
                                                    const containers::ICompoundObject*,
                                                    exporter::PointCloudFormats, take::Context* context)
{
    std::optional<time::TimecodeRange> range;
    if (context != nullptr && context->GetTimecodeRange() != nullptr)
    {
        range = *context->GetTimecodeRange();
    }
    calls.push_back({take.GetId(), source.GetName(), range, output.GetPath()});
    if (writesFiles)
    {
        const std::filesystem::path file =
            output.GetFilePath(".json", "Camera", range.value_or(time::TimecodeRange()));
        if (!file.empty())
        {
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << "{}";
        }
    }
}
} // namespace zu::dlvo::testing
