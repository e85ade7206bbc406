#pragma once

#include <limits>

namespace zu::time
{

// Frames (or samples) per second. The largest finite double marks a rate that was
// never set; zero and negative rates are still valid values.
class FrameRate
{
public:
    static constexpr double kUnset = std::numeric_limits<double>::max();

    constexpr FrameRate() = default;
    constexpr FrameRate(double value) : value_(value) {}

    constexpr double GetValue() const { return value_; }
    bool IsValid() const;

    friend constexpr bool operator==(const FrameRate&, const FrameRate&) = default;

private:
    double value_ = kUnset;
};

} // namespace zu::time
