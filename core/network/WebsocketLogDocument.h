#pragma once

#include "log/Level.h"

#include <string>
#include <string_view>

namespace zu::log
{

// One record as the websocket log stream sends it: an indented JSON document
// {"log": {"level": ..., "context": ..., "message": ...}} without a final line feed.
std::string MakeWebsocketLogDocument(Level level, std::string_view context, std::string_view message);

} // namespace zu::log
