#pragma once

#include "take/Take.h"
#include "zu/containers/Containers.h"

namespace zu::dlvo::take
{

// The take a take file's root object describes: every member that is missing or of another kind keeps
// the default take's value. A value that is no shared value holding a compound object gives a copy of
// the default. Never throws or logs for any content.
Take ReadTake(const containers::ITypelessObject* value, const Take& defaultTake);

} // namespace zu::dlvo::take
