#pragma once

#include <boost/serialization/version.hpp>

#include "srz/ArchivedTypeName.h"
#include "srz/TimeArchives.h"
#include "take/MediaSource.h"
#include "take/Slate.h"
#include "take/Take.h"

// Text archive forms of the take model. Defined for the text archives only (explicit instances).
namespace boost::serialization
{

// Project, episode, sequence, shot, take number, date, company, show, author, user comment.
template <class Archive>
void serialize(Archive& archive, zu::dlvo::take::Slate& slate, const unsigned int version);

// Type, id, version, tracks, name, description and (from version 1) the metadata.
template <class Archive>
void serialize(Archive& archive, zu::dlvo::take::MediaSource& source, const unsigned int version);

// Frame rate, frame mode, the four ranges, media sources, slate, session id, project and (from
// version 1) the id. The state is not archived.
template <class Archive>
void serialize(Archive& archive, zu::dlvo::take::Take& take, const unsigned int version);

} // namespace boost::serialization

BOOST_CLASS_VERSION(zu::dlvo::take::Slate, 0)
BOOST_CLASS_VERSION(zu::dlvo::take::MediaSource, 1)
BOOST_CLASS_VERSION(zu::dlvo::take::Take, 1)

ZU_DEFINE_ARCHIVED_TYPE_NAME(zu::dlvo::take::Slate, "class zu::dlvo::take::Slate");
ZU_DEFINE_ARCHIVED_TYPE_NAME(zu::dlvo::take::MediaSource, "class zu::dlvo::take::MediaSource");
ZU_DEFINE_ARCHIVED_TYPE_NAME(zu::dlvo::take::Take, "class zu::dlvo::take::Take");
