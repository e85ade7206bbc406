// Stands in for the export driver: records what a take export hands over and, when asked, writes one file
// where the camera track's file would go.
#include "TakeOperationsSupport.h"
#include "api/ExportDriver.h"

#include <fstream>

namespace zu::dlvo
{
namespace testing
{
namespace
{
bool writesFiles = false;
}

std::vector<DriverCall>& DriverCalls()
{
    static std::vector<DriverCall> calls;
    return calls;
}

void SetDriverWritesFiles(bool writes)
{
    writesFiles = writes;
}
} // namespace testing

namespace exporter
{
void ExportMediaSourceTracks(const take::Take& take, const take::MediaSource& source, query::DirectoryNode&,
                             const OutputConfig& output, const containers::ICompoundObject*,
                             PointCloudFormats, take::Context* context)
{
    std::optional<time::TimecodeRange> range;
    if (context != nullptr && context->GetTimecodeRange() != nullptr)
    {
        range = *context->GetTimecodeRange();
    }
    testing::DriverCalls().push_back({take.GetId(), source.GetName(), range, output.GetPath()});
    if (testing::writesFiles)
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
} // namespace exporter
} // namespace zu::dlvo
