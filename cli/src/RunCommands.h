#pragma once

#include "CommandLineOptions.h"
#include "zu/api/IDelvoJsonAPI.h"

#include <functional>
#include <memory>
#include <ostream>

namespace zu::cli
{
using FacadeFactory = std::function<std::unique_ptr<api::IDelvoJsonAPI>()>;

// Runs the commands of the options on a new facade: messages and empty lines on out, JSON results and
// errors on err. 0 when the commands ran, whatever they answered, and after an exception; 1 when the
// facade cannot be made or refuses the preferences.
int RunCommands(const CommandLineOptions& options, const FacadeFactory& createFacade, std::ostream& out,
                std::ostream& err);

// {"errors":[{"value":1,"category":"Exception","message":"<what, escaped>"}]}.
std::string ExceptionLine(const char* what);
} // namespace zu::cli
