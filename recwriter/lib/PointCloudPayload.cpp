/*
 * Builds a point-cloud payload as JSON text: pointCount points lie on three rings of radius 3, 3.5
 * and 4 around (0, -6) in x-z. The rings are turned by 0.01 radian per cloud index, and heights
 * step by 0.5 from 0 to 2.
 */
#include "PointCloudPayload.h"

#include "json/JsonStreamWriter.h"

#include <cmath>
#include <numbers>
#include <sstream>

namespace zu::recwriter
{

std::vector<uint8_t> MakePointCloudPayload(uint64_t cloudIndex, int pointCount)
{
    std::ostringstream text;
    json::JsonStreamWriter writer(text);
    writer.BeginArray();
    const double turn = 0.01 * static_cast<double>(cloudIndex);
    for (int i = 0; i < pointCount; ++i)
    {
        // Points are spread evenly over a full turn. For example, pointCount 64 puts point 16 a
        // quarter turn past the cloud's offset. A count of 0 never enters the loop and writes an
        // empty array.
        const double angle = 2.0 * std::numbers::pi * i / pointCount + turn;
        const double radius = 3.0 + 0.5 * (i % 3);
        writer.BeginObject();
        writer.WriteKey("id").WriteInt(i);
        writer.WriteKey("level").WriteInt(i % 4);
        writer.WriteKey("x").WriteDouble(radius * std::cos(angle));
        writer.WriteKey("y").WriteDouble(0.5 * (i % 5));
        writer.WriteKey("z").WriteDouble(-6.0 + radius * std::sin(angle));
        writer.EndObject();
    }
    writer.EndArray();
    const std::string json = text.str();
    return {json.begin(), json.end()};
}

} // namespace zu::recwriter
