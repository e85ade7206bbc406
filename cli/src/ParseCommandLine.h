#pragma once

#include "CommandLineOptions.h"

#include <iostream>
#include <optional>

namespace zu::cli
{
// The options of the arguments after the program's own; nothing, after a message on out, when they are
// unusable: no argument at all (the usage text), an option without its value, or an unknown argument.
// Options given again overwrite earlier ones.
std::optional<CommandLineOptions> ParseCommandLine(int argc, const char* const* argv,
                                                   std::ostream& out = std::cout);
} // namespace zu::cli
