/*
 * Derives the program's displayed name and prints the usage text that ParseCommandLine shows when
 * no arguments are given.
 */
#include "Usage.h"

#include "WriteLine.h"

#include <filesystem>

namespace zu::cli
{
std::string ProgramFileName(const char* firstArgument)
{
    if (firstArgument == nullptr)
    {
        // Fallback name when argv[0] is missing.
        return "ZuDelvoCli";
    }
    // Keeps only the last path component, so "/opt/bin/ZuDelvoCli" gives "ZuDelvoCli".
    return std::filesystem::path(firstArgument).filename().string();
}

void WriteUsage(std::ostream& out, const std::string& programFileName)
{
    // Both descriptions start with "- " at the 36th character.
    WriteLine(out, "Usage:");
    WriteLine(out, "  " + programFileName + " --preferences <JSON> <COMMAND>");
    WriteLine(out, "Commands:");
    WriteLine(
        out,
        "  --takes                          - Lists all takes stored under \"HarrowenRecordingsRootPath\".");
    WriteLine(out, "  --export <ID> [<TIMECODE_RANGE>] - Exports the take with the given ID under "
                   "\"DelvoOutputRootPath\".");
}
} // namespace zu::cli
