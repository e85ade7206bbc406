#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace zu::log
{

// False when the name holds one of ><|:&*? or a double quote. Path
// separators pass.
bool IsAcceptedLogFileName(std::string_view name);

// "YYYY-MM-DD-hh-mm-ss.log" for the UTC time given.
std::string MakeTimedLogFileName(std::time_t utcSeconds);

} // namespace zu::log
