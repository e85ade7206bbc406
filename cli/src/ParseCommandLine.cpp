/*
 * Turns argv into CommandLineOptions in one left-to-right pass. Each recognised word may take the
 * following arguments as its values, so a value is never read as an option. The first unusable
 * argument writes one message line on out and ends the parse with nothing, so main exits before a
 * facade is made.
 */
#include "ParseCommandLine.h"

#include "Usage.h"
#include "WriteLine.h"

#include <string>
#include <string_view>

namespace zu::cli
{
std::optional<CommandLineOptions> ParseCommandLine(int argc, const char* const* argv, std::ostream& out)
{
    // This also covers argc 0, where argv[0] cannot be relied on, which is why a null pointer is
    // passed instead.
    if (argc < 2)
    {
        WriteUsage(out, ProgramFileName(argc > 0 ? argv[0] : nullptr));
        return std::nullopt;
    }
    CommandLineOptions options;
    for (int index = 1; index < argc; ++index)
    {
        const std::string_view argument = argv[index];
        const bool hasNext = index + 1 < argc;
        if (argument == "--preferences")
        {
            if (!hasNext)
            {
                WriteLine(out, "Error: Missing string argument for '--preferences'");
                return std::nullopt;
            }
            // Advancing index here consumes the value, so a value such as "--takes" is stored as
            // text and not parsed as an option.
            options.preferences = argv[++index];
        }
        else if (argument == "--takes")
        {
            options.takes = true;
        }
        else if (argument == "--export")
        {
            if (!hasNext)
            {
                WriteLine(out, "Warning: Missing string argument for '--export'");
                return std::nullopt;
            }
            options.exportTake = true;
            options.exportId = argv[++index];
            // The range is whatever follows the id, an option word included.
            if (index + 1 < argc)
            {
                // Any following argument becomes the range. "--export ID --takes" therefore stores
                // "--takes" as the range and never sets takes.
                options.timecodeRange = argv[++index];
            }
        }
        else
        {
            // A stray value such as a JSON range given without "--export" also lands here.
            WriteLine(out, "Warning: Unknown option '" + std::string(argument) + "'");
            return std::nullopt;
        }
    }
    return options;
}
} // namespace zu::cli
