#pragma once

#include "io/UserHeader.h"
#include "srz/ArchivedTypeName.h"

#include <boost/serialization/version.hpp>

// Text archive form of the user header: arrival (8 raw bytes), frequency (8 raw bytes of the double),
// auxiliary integer, auxiliary value (8 raw bytes), timecode. Defined for the text archives only.
namespace boost::serialization
{

template <class Archive>
void serialize(Archive& archive, zu::dlvo::UserHeader& userHeader, const unsigned int version);

} // namespace boost::serialization

BOOST_CLASS_VERSION(zu::dlvo::UserHeader, 0)

ZU_DEFINE_ARCHIVED_TYPE_NAME(zu::dlvo::UserHeader, "struct zu::dlvo::UserHeader");
