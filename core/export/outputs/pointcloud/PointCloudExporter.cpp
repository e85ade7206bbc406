/*
 * Exports each point-cloud sample. ExportSample checks the handle and payload, makes sure the
 * target folder exists and parses the payload's JSON points. It then writes a PTS text file and/or
 * a binary FBX file at the base path. Each failure is reported as an error record and ends that
 * sample early; parse errors and other exceptions are caught and reported as unknown exceptions.
 */
#include "export/outputs/pointcloud/PointCloudExporter.h"

#include "error/Error.h"
#include "error/Report.h"
#include "export/ExportErrors.h"
#include "export/outputs/fbx/FbxExport.h"
#include "utility/DirectoryPreparation.h"
#include "utility/PathValidation.h"
#include "utility/WholeFile.h"

#include <filesystem>

namespace zu::dlvo::exporter::pointcloud
{

using utility::geometry::PointCloudPoint;

namespace
{

// Returns true after reporting when the error is not a success, so callers can bail out in one
// line.
bool ReportIfFailed(const error::Error& error)
{
    if (error.IsSuccess())
    {
        return false;
    }
    error::Report(error);
    return true;
}

// The stream's default number format (six significant digits, like printf's %g); lines end with LF.
bool WritePtsText(std::ostream& file, const std::vector<PointCloudPoint>& points)
{
    // PTS layout: a line with the point count, then one "x y z" line per point followed by four
    // fixed 255 values.
    file << points.size() << '\n';
    for (const PointCloudPoint& point : points)
    {
        file << point.x << ' ' << point.y << ' ' << point.z << " 255 255 255 255\n";
    }
    // Only the stream's fail state is checked, once after all points, so a write error midway is
    // detected only at the end.
    return !file.fail();
}

} // namespace

PointCloudExporter::PointCloudExporter(std::string basePath, PointCloudFormats formats)
    : basePath_(std::move(basePath)), formats_(formats)
{
}

void PointCloudExporter::ExportSample(const io::SampleHandle& sample)
{
    if (!sample.IsValid())
    {
        error::ReportIn(error::PointCloudCategory, error::value::kFailed, "sample handle was invalid");
        return;
    }
    const auto [size, data] = sample.GetData();
    if (size == 0)
    {
        error::ReportIn(error::PointCloudCategory, error::value::kFailed, "no data is available");
        return;
    }
    // The folder's record names the first file the sample would have written.
    const std::string firstFile = WithExtension(basePath_, WritesPts(formats_) ? ".pts" : ".fbx");
    // The folder is created before parsing, so a payload that then fails to parse can still leave
    // the folder behind.
    if (ReportIfFailed(utility::EnsureDirectory(firstFile, true)))
    {
        return;
    }
    try
    {
        const std::string text(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
        const std::vector<PointCloudPoint> points = ParsePointCloudJson(text);
        if (WritesPts(formats_))
        {
            // Path validation happens only on the PTS branch, and a failure there also skips the
            // FBX write.
            if (ReportIfFailed(utility::ValidatePath(basePath_)))
            {
                return;
            }
            WritePts(points);
        }
        if (WritesFbx(formats_))
        {
            // The FBX layer reports its own failures.
            fbx::ExportFbxPointCloud(points, WithExtension(basePath_, ".fbx"), false,
                                     fbx::FbxFileStructure::Binary);
        }
    }
    catch (const std::exception& exception)
    {
        // The std::logic_error from ParsePointCloudJson also lands here, so invalid JSON is
        // reported as an unknown exception.
        ReportUnknownPointCloudException(exception);
    }
}

void PointCloudExporter::WritePts(const std::vector<PointCloudPoint>& points) const
{
    const std::string path = WithExtension(basePath_, ".pts");
    const auto writePoints = [&points](std::ostream& out) { return WritePtsText(out, points); };
    std::string reason;
    const utility::WholeFileWrite written = utility::WriteFileWhole(path, writePoints, &reason);
    // When a reason is given, it is appended after a colon to either message.
    const std::string because = reason.empty() ? "" : ": " + reason;
    if (written == utility::WholeFileWrite::NotOpened)
    {
        error::ReportIn(error::PointCloudCategory, error::value::kFailed,
                        "failed to open PTS file for writing: \"" + path + "\"" + because);
        return;
    }
    if (written == utility::WholeFileWrite::NotWritten)
    {
        error::ReportIn(error::PointCloudCategory, error::value::kFailed,
                        "failed to write PTS file: \"" + path + "\"" + because);
    }
}

std::string WithExtension(const std::string& basePath, const std::string& extension)
{
    // replace_extension swaps only the suffix after the last dot: "shots/take.01" becomes
    // "shots/take.pts", and "cloud" becomes "cloud.pts".
    std::filesystem::path path(basePath);
    path.replace_extension(extension);
    return path.string();
}

void ReportUnknownPointCloudException(const std::exception& exception)
{
    error::Report(error::Error(error::value::kUnknownException, error::PointCloudCategory,
                               std::string("unknown exception: ") + exception.what()));
}

} // namespace zu::dlvo::exporter::pointcloud
