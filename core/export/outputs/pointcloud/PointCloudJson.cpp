// Reading the points of a point-cloud payload.
#include "export/outputs/pointcloud/PointCloudExporter.h"

#include "json/JsonAssertion.h"

#include <limits>
#include <stdexcept>

namespace zu::dlvo::exporter::pointcloud
{

using utility::geometry::PointCloudPoint;

namespace
{

[[noreturn]] void ThrowInvalidJson()
{
    throw std::logic_error("Invalid JSON syntax");
}

// A signed 32-bit integer member: 0 when absent.
int32_t GetPointLevel(const rapidjson::Value& point)
{
    const auto member = point.FindMember("level");
    if (member == point.MemberEnd())
    {
        return 0;
    }
    if (!member->value.IsInt())
    {
        ThrowInvalidJson();
    }
    return member->value.GetInt();
}

PointCloudPoint ReadPoint(const rapidjson::Value& element)
{
    // The getters assert on a wrong type, so every type is checked first.
    if (!element.IsObject())
    {
        ThrowInvalidJson();
    }
    PointCloudPoint point;
    point.id = GetPointNumber("id", element);
    point.level = GetPointLevel(element);
    point.x = GetPointNumber("x", element);
    point.y = GetPointNumber("y", element);
    point.z = GetPointNumber("z", element);
    return point;
}

} // namespace

double GetPointNumber(std::string_view name, const rapidjson::Value& point)
{
    const auto member =
        point.FindMember(rapidjson::Value(name.data(), static_cast<rapidjson::SizeType>(name.size())));
    if (member == point.MemberEnd())
    {
        return 0.0;
    }
    if (!member->value.IsNumber())
    {
        ThrowInvalidJson();
    }
    return member->value.GetDouble();
}

std::vector<PointCloudPoint> ParsePointCloudJson(const std::string& text)
{
    std::vector<PointCloudPoint> points;
    {
        // A failed check of the JSON library is only recorded while the points are read; the switch is
        // restored also when an exception leaves.
        const zu::json::ScopedJsonAssertionSilence silence;
        // Only this parse's failures count.
        zu::json::JsonAssertionFailed = 0;
        rapidjson::Document document;
        // Iterative: a payload nested a hundred thousand levels deep cannot overflow the stack.
        document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
        if (document.HasParseError())
        {
            ThrowInvalidJson();
        }
        if (document.IsArray())
        {
            points.reserve(document.Size());
            for (const rapidjson::Value& element : document.GetArray())
            {
                points.push_back(ReadPoint(element));
            }
        }
    }
    zu::json::ThrowIfJsonAssertionFailed();
    return points;
}

} // namespace zu::dlvo::exporter::pointcloud
