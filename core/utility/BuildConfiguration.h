#pragma once

#include <map>
#include <string>
#include <vector>

namespace zu::utility
{

using BuildConfiguration = std::map<std::string, std::vector<std::string>>;

/// The settings this library was built with, one value per setting. DEFAULT_PYTHON_VERSION names the
/// Python sub-folder of the installation.
const BuildConfiguration& GetBuildConfiguration();

} // namespace zu::utility
