#pragma once

#include "zu/containers/ICompoundObject.h"
#include "zu/take/ISlate.h"
#include "zu/utility/OwnedPtr.h"

namespace zu::dlvo::app
{
// The slate as a compound object: "project", "episode", "sequence", "shot", "date", "company", "show",
// "author" and "user_comment" as texts, "take_number" as uint32.
utility::OwnedPtr<containers::ICompoundObject> CreateDefaultSlate(const take::ISlate& slate);
} // namespace zu::dlvo::app
