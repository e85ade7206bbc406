#pragma once

#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <string>
#include <vector>

#include "srz/ArchivedTypeName.h"
#include "zu/containers/ICompoundObject.h"

namespace zu::srz
{

// The archive item of a media source's metadata: the compound object it refers to is written as
// its member count, then name and text of every member. Only string members can be written.
struct MetadataArchiveForm
{
    containers::ICompoundObject* metadata;
};

// The direct member names whose values are strings, in the object's order; std::runtime_error
// "<n> metadata keys were not serialized" when n members are of another kind.
std::vector<std::string> StringMemberNames(const containers::ICompoundObject& metadata);

} // namespace zu::srz

namespace boost::serialization
{

// Loading stores every member without overwriting, so the first of two equal names stays.
template <class Archive>
void serialize(Archive& archive, zu::srz::MetadataArchiveForm& form, const unsigned int version);

} // namespace boost::serialization

BOOST_CLASS_VERSION(zu::srz::MetadataArchiveForm, 0)
// The form is a temporary around the object; it is never written twice or through a pointer.
BOOST_CLASS_TRACKING(zu::srz::MetadataArchiveForm, boost::serialization::track_never)

ZU_DEFINE_ARCHIVED_TYPE_NAME(zu::srz::MetadataArchiveForm, "class zu::containers::ICompoundObject");
