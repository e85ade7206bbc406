#pragma once

#include <boost/serialization/version.hpp>

#include "srz/ArchivedTypeName.h"
#include "time/TimePoint.h"
#include "time/TimePointRange.h"
#include "time/Timecode.h"
#include "time/TimecodeRange.h"

// Text archive forms of the time types. Defined for the text archives only (explicit instances).
namespace boost::serialization
{

// The milliseconds as the 8 raw bytes of a signed 64-bit value.
template <class Archive>
void serialize(Archive& archive, zu::time::TimePoint& timePoint, const unsigned int version);

// Start, then end.
template <class Archive>
void serialize(Archive& archive, zu::time::TimePointRange& range, const unsigned int version);

// Hours, minutes, seconds, frames, field (0 unless interlaced), drop-frame and interlaced flags.
template <class Archive>
void serialize(Archive& archive, zu::time::Timecode& timecode, const unsigned int version);

// Start, then end.
template <class Archive>
void serialize(Archive& archive, zu::time::TimecodeRange& range, const unsigned int version);

} // namespace boost::serialization

BOOST_CLASS_VERSION(zu::time::TimePoint, 0)
BOOST_CLASS_VERSION(zu::time::TimePointRange, 0)
BOOST_CLASS_VERSION(zu::time::Timecode, 0)
BOOST_CLASS_VERSION(zu::time::TimecodeRange, 0)

ZU_DEFINE_ARCHIVED_TYPE_NAME(zu::time::TimePoint, "class zu::time::TimePoint");
ZU_DEFINE_ARCHIVED_TYPE_NAME(zu::time::TimePointRange, "class zu::time::TimePointRange");
ZU_DEFINE_ARCHIVED_TYPE_NAME(zu::time::Timecode, "class zu::time::Timecode");
ZU_DEFINE_ARCHIVED_TYPE_NAME(zu::time::TimecodeRange, "class zu::time::TimecodeRange");
