#pragma once

#include <string>

namespace zu::cli
{
// What one run of the program is asked to do.
struct CommandLineOptions
{
    // The text after "--preferences"; empty when the option is not given.
    std::string preferences;
    bool takes = false;
    bool exportTake = false;
    std::string exportId;
    // The text after the id; empty when there is none.
    std::string timecodeRange;
};
} // namespace zu::cli
