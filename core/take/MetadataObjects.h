#pragma once

#include <memory>

#include "zu/containers/ICompoundObject.h"

namespace zu::dlvo::take
{

// A new empty compound object under a shared owner that releases it inside the containers library.
// std::bad_alloc when none can be made.
std::shared_ptr<containers::ICompoundObject> MakeEmptyMetadata();

// A clone of the source under a new shared owner. std::bad_alloc when the clone cannot be made, so a
// media source never ends up without metadata.
std::shared_ptr<containers::ICompoundObject> CloneMetadata(const containers::ICompoundObject& source);

} // namespace zu::dlvo::take
