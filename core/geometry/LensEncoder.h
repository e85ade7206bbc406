#pragma once

namespace zu::utility::geometry
{

// The lens-encoder readings of a sample.
struct LensEncoder
{
    struct Reading
    {
        double normalized = 0.0;
        double mappedValue = 0.0;
    };

    Reading zoom;
    Reading focus;
    Reading iris;

    // The six values exactly equal.
    friend bool operator==(const LensEncoder& left, const LensEncoder& right);
};

} // namespace zu::utility::geometry
