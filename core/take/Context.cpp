/*
 * Implements the export context: four retarget doubles and a mode byte, stored as given, plus
 * optional timecode and time-point ranges handed out as pointers into the context. The IObject
 * hooks go through copy assignment and operator==, so copying or comparing covers every field,
 * ranges included.
 */
#include "take/Context.h"

#include "take/ModelSetters.h"

namespace zu::dlvo::take
{

namespace
{

// Present in both and equal, or present in neither.
template <class Range>
bool SamePresenceAndValue(const std::optional<Range>& left, const std::optional<Range>& right)
{
    // One side set and the other empty differ; two empty ranges count as equal without any value
    // comparison.
    if (left.has_value() != right.has_value())
    {
        return false;
    }
    return !left.has_value() || *left == *right;
}

template <class Range>
auto* PointerOrNull(std::optional<Range>& range)
{
    // Points into the optional itself, so the pointer is valid only until the range is replaced or
    // the context is overwritten.
    return range.has_value() ? &*range : nullptr;
}

template <class Range>
const auto* PointerOrNull(const std::optional<Range>& range)
{
    return range.has_value() ? &*range : nullptr;
}

} // namespace

const utility::TypeInfo& Context::GetTypeInfo() const
{
    // Reports the interface's type info, not a type of Context's own.
    return utility::TypeInfoOf<IContext>();
}

bool Context::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    // Null or another class gives false with this context unchanged; a Context is copied whole, so
    // a source without a range clears this context's range.
    const auto* source = dynamic_cast<const Context*>(other);
    if (source == nullptr)
    {
        return false;
    }
    *this = *source;
    return true;
}

bool Context::Equals(const utility::IObject* other) const
{
    // Identity comes first, so a context equals itself here even when a NaN field makes operator==
    // false.
    if (other == this)
    {
        return true;
    }
    const auto* source = dynamic_cast<const Context*>(other);
    return source != nullptr && *this == *source;
}

utility::IObject* Context::NewInstance() const
{
    // Default values: zero sizes and offsets, mode FirstSampleArea (2), no ranges; the caller owns
    // it.
    return new Context();
}

double Context::GetRetargetSensorWidth() const
{
    return sensorWidth_;
}

double Context::GetRetargetSensorHeight() const
{
    return sensorHeight_;
}

double Context::GetRetargetFilmOffsetX() const
{
    return filmOffsetX_;
}

double Context::GetRetargetFilmOffsetY() const
{
    return filmOffsetY_;
}

uint8_t Context::GetRetargetMode() const
{
    return mode_;
}

void Context::SetRetargetSensorSize(double width, double height)
{
    // Width is set before height; neither is checked, so negative or NaN values are stored.
    SetRetargetSensorWidth(width);
    SetRetargetSensorHeight(height);
}

void Context::SetRetargetSensorWidth(double width)
{
    sensorWidth_ = width;
}

void Context::SetRetargetSensorHeight(double height)
{
    sensorHeight_ = height;
}

void Context::SetRetargetFilmOffset(double x, double y)
{
    SetRetargetFilmOffsetX(x);
    SetRetargetFilmOffsetY(y);
}

void Context::SetRetargetFilmOffsetX(double x)
{
    filmOffsetX_ = x;
}

void Context::SetRetargetFilmOffsetY(double y)
{
    filmOffsetY_ = y;
}

void Context::SetRetargetMode(uint8_t mode)
{
    // Any byte is kept, including values past SecondSampleArea (3).
    mode_ = mode;
}

const time::TimecodeRange* Context::GetTimecodeRange() const
{
    return PointerOrNull(timecodeRange_);
}

time::TimecodeRange* Context::GetTimecodeRange()
{
    return PointerOrNull(timecodeRange_);
}

const time::TimePointRange* Context::GetTimePointRange() const
{
    return PointerOrNull(timePointRange_);
}

time::TimePointRange* Context::GetTimePointRange()
{
    return PointerOrNull(timePointRange_);
}

void Context::SetTimecodeRange(const time::ITimecodeRange* range)
{
    // The name string identifies this setter to AssignOptional.
    AssignOptional(timecodeRange_, range, "zu::dlvo::take::Context::SetTimecodeRange");
}

void Context::SetTimePointRange(const time::ITimePointRange* range)
{
    AssignOptional(timePointRange_, range, "zu::dlvo::take::Context::SetTimePointRange");
}

// Compares every field; ranges match only when both sides hold equal ones or neither holds one,
// e.g. equal sizes but one timecode range unset gives false.
bool operator==(const Context& left, const Context& right)
{
    // Doubles compare as doubles, so NaN equals nothing.
    return left.sensorWidth_ == right.sensorWidth_ && left.sensorHeight_ == right.sensorHeight_ &&
           left.filmOffsetX_ == right.filmOffsetX_ && left.filmOffsetY_ == right.filmOffsetY_ &&
           SamePresenceAndValue(left.timecodeRange_, right.timecodeRange_) &&
           SamePresenceAndValue(left.timePointRange_, right.timePointRange_) && left.mode_ == right.mode_;
}

} // namespace zu::dlvo::take
