#include "Usage.h"

#include <filesystem>

namespace zu::cli
{
std::string ProgramFileName(const char* firstArgument)
{
    if (firstArgument == nullptr)
    {
        return "ZuDelvoCli";
    }
    return std::filesystem::path(firstArgument).filename().string();
}

void WriteUsage(std::ostream& out, const std::string& programFileName)
{
    // Both descriptions start with "- " at the 36th character.
    out << "Usage:" << std::endl;
    out << "  " << programFileName << " --preferences <JSON> <COMMAND>" << std::endl;
    out << "Commands:" << std::endl;
    out << "  --takes                          - Lists all takes stored under \"HarrowenRecordingsRootPath\"."
        << std::endl;
    out << "  --export <ID> [<TIMECODE_RANGE>] - Exports the take with the given ID under "
           "\"DelvoOutputRootPath\"."
        << std::endl;
}
} // namespace zu::cli
