#pragma once

#include "zu/containers/ITypelessObject.h"

#include <optional>
#include <string>

namespace zu::containers
{

// The text form of a typeless value (unique or shared). When there is none, `error` receives the
// reason: the exception's message, or "unhandled exception" for anything not derived from
// std::exception.
std::optional<std::string> TryCastWithError(const ITypelessObject* value, std::string& error);

} // namespace zu::containers
