#pragma once

#include "api/PointCloudFormats.h"
#include "geometry/PointCloudPoint.h"
#include "io/SampleHandle.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "json/RapidJson.h"

namespace zu::dlvo::exporter::pointcloud
{

// Writes the samples of a "PointCloud" track (JSON arrays of points) as a PTS text file and/or a binary
// FBX scene at one base path. Every sample rewrites both files, so after the track they hold the last
// valid sample's points. Failures are error records of the category "PointCloud"; a sample that fails
// leaves the files of earlier samples untouched.
class PointCloudExporter
{
public:
    PointCloudExporter(std::string basePath, PointCloudFormats formats);

    void ExportSample(const io::SampleHandle& sample);

private:
    void WritePts(const std::vector<utility::geometry::PointCloudPoint>& points) const;

    std::string basePath_;
    PointCloudFormats formats_;
};

// The points of a payload, in array order; a root that is not an array gives none. Text that is not JSON,
// an element that is not an object, or a member of the wrong type raise std::logic_error
// "Invalid JSON syntax". The parse is iterative, so deep nesting cannot exhaust the stack.
std::vector<utility::geometry::PointCloudPoint> ParsePointCloudJson(const std::string& text);

// A number member as double: 0 when absent; std::logic_error when present but not a number.
double GetPointNumber(std::string_view name, const rapidjson::Value& point);

// The base path with the part of its file name after the last dot (if any) replaced by the extension.
std::string WithExtension(const std::string& basePath, const std::string& extension);

// kUnknownException of the "PointCloud" category, "unknown exception: " followed by what().
void ReportUnknownPointCloudException(const std::exception& exception);

} // namespace zu::dlvo::exporter::pointcloud
