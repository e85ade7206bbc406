#pragma once

namespace zu::utility::geometry
{

// A camera pose. Plain C arrays keep the archive form ("3 x y z", rows of 3) without class records.
struct Transform
{
    double translation[3] = {0.0, 0.0, 0.0};
    double rotation[3][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};

    // All twelve values exactly equal; any NaN makes them differ.
    friend bool operator==(const Transform& left, const Transform& right);
};

} // namespace zu::utility::geometry
