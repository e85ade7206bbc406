#pragma once

#include "zu/containers/Containers.h"

#include <string>

namespace zu::containers
{

// A new string object holding the text up to its first NUL; the caller owns it.
utility::OwnedPtr<IStringObject> MakeStringObject(const std::string& text);

} // namespace zu::containers
