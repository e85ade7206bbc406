/*
 * Defines the text archive forms of time points, timecodes and their ranges. Each serialize passes
 * its version to RequireKnownVersion. Points and timecodes then call a Save or Load helper picked
 * at compile time. The ranges use operator&, which saves or loads as the archive does, so one body
 * serves both directions. Field order is the format: the loader reads exactly what the saver
 * wrote, in the same order.
 */
#include "srz/TimeArchives.h"

#include "srz/BoundedTextIArchive.h"
#include "srz/VersionCheck.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/binary_object.hpp>

#include <cstdint>

namespace boost::serialization
{

namespace
{

// The current versions, equal to the BOOST_CLASS_VERSION values in TimeArchives.h.
constexpr unsigned int kTimePointVersion = 0;
constexpr unsigned int kTimePointRangeVersion = 0;
constexpr unsigned int kTimecodeVersion = 0;
constexpr unsigned int kTimecodeRangeVersion = 0;

template <class Archive>
void SaveTimePoint(Archive& archive, const zu::time::TimePoint& timePoint)
{
    // Not const because the binary object takes a plain pointer; the bytes are copied as this
    // machine holds them, so their order is the machine's byte order.
    int64_t milliseconds = timePoint.GetMillisecondsSinceEpoch();
    archive << make_binary_object(&milliseconds, sizeof(milliseconds));
}

template <class Archive>
void LoadTimePoint(Archive& archive, zu::time::TimePoint& timePoint)
{
    int64_t milliseconds = 0;
    archive >> make_binary_object(&milliseconds, sizeof(milliseconds));
    // The time point is rebuilt from the milliseconds alone.
    timePoint = zu::time::TimePoint(milliseconds);
}

template <class Archive>
void SaveTimecode(Archive& archive, const zu::time::Timecode& timecode)
{
    const uint16_t hours = timecode.GetHours();
    const uint16_t minutes = timecode.GetMinutes();
    const auto seconds = static_cast<int32_t>(timecode.GetSeconds());
    // The text archive writes this 8-bit number as a number, not as a character.
    const uint8_t frames = timecode.GetFrames();
    const int32_t field = timecode.GetField();
    const bool dropFrame = timecode.IsDropFrame();
    const bool interlaced = timecode.IsInterlaced();
    // Each field goes out as a text number, the flags as 0 or 1.
    archive << hours << minutes << seconds << frames << field << dropFrame << interlaced;
}

// The stored values go through the normalising setter; the interlaced flag follows.
template <class Archive>
void LoadTimecode(Archive& archive, zu::time::Timecode& timecode)
{
    uint16_t hours = 0;
    uint16_t minutes = 0;
    uint32_t seconds = 0;
    uint8_t frames = 0;
    int32_t field = 0;
    bool dropFrame = false;
    bool interlaced = false;
    archive >> hours >> minutes >> seconds >> frames >> field >> dropFrame >> interlaced;
    // The stored 32-bit field is narrowed to 8 bits here.
    timecode.Set(hours, minutes, seconds, frames, static_cast<uint8_t>(field), dropFrame);
    timecode.SetInterlaced(interlaced);
}

} // namespace

template <class Archive>
void serialize(Archive& archive, zu::time::TimePoint& timePoint, const unsigned int version)
{
    zu::srz::RequireKnownVersion<zu::time::TimePoint>(version, kTimePointVersion);
    if constexpr (Archive::is_saving::value)
    {
        SaveTimePoint(archive, timePoint);
    }
    else
    {
        LoadTimePoint(archive, timePoint);
    }
}

template <class Archive>
void serialize(Archive& archive, zu::time::TimePointRange& range, const unsigned int version)
{
    zu::srz::RequireKnownVersion<zu::time::TimePointRange>(version, kTimePointRangeVersion);
    // Loading writes through the pointers that GetStart and GetEnd return, straight into the
    // objects they point to.
    archive&* range.GetStart();
    archive&* range.GetEnd();
}

template <class Archive>
void serialize(Archive& archive, zu::time::Timecode& timecode, const unsigned int version)
{
    zu::srz::RequireKnownVersion<zu::time::Timecode>(version, kTimecodeVersion);
    if constexpr (Archive::is_saving::value)
    {
        SaveTimecode(archive, timecode);
    }
    else
    {
        LoadTimecode(archive, timecode);
    }
}

template <class Archive>
void serialize(Archive& archive, zu::time::TimecodeRange& range, const unsigned int version)
{
    zu::srz::RequireKnownVersion<zu::time::TimecodeRange>(version, kTimecodeRangeVersion);
    archive&* range.GetStart();
    archive&* range.GetEnd();
}

// Four types times three archives; the byte-block loaders read through the BoundedTextIArchive
// instances.
template void serialize(archive::text_oarchive&, zu::time::TimePoint&, const unsigned int);
template void serialize(archive::text_iarchive&, zu::time::TimePoint&, const unsigned int);
template void serialize(zu::srz::BoundedTextIArchive&, zu::time::TimePoint&, const unsigned int);
template void serialize(archive::text_oarchive&, zu::time::TimePointRange&, const unsigned int);
template void serialize(archive::text_iarchive&, zu::time::TimePointRange&, const unsigned int);
template void serialize(zu::srz::BoundedTextIArchive&, zu::time::TimePointRange&, const unsigned int);
template void serialize(archive::text_oarchive&, zu::time::Timecode&, const unsigned int);
template void serialize(archive::text_iarchive&, zu::time::Timecode&, const unsigned int);
template void serialize(zu::srz::BoundedTextIArchive&, zu::time::Timecode&, const unsigned int);
template void serialize(archive::text_oarchive&, zu::time::TimecodeRange&, const unsigned int);
template void serialize(archive::text_iarchive&, zu::time::TimecodeRange&, const unsigned int);
template void serialize(zu::srz::BoundedTextIArchive&, zu::time::TimecodeRange&, const unsigned int);

} // namespace boost::serialization
