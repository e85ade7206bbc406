#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zu::testing
{

// A program to start: its arguments, the folder it starts in, and changes to the environment it
// inherits (a value sets a variable, no value removes it).
struct ProcessCommand
{
    std::string program;
    std::vector<std::string> arguments;
    std::optional<std::filesystem::path> workingFolder;
    std::map<std::string, std::optional<std::string>> environment;
};

struct ProcessResult
{
    // The exit code; -1 when the program could not be started or ended by a signal.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program to its end with standard output and standard error captured apart; standard input
// is empty. Throws when no child process can be made.
ProcessResult RunProcess(const ProcessCommand& command);

// A process id that was just freed: that of a child that has ended and been waited for.
int EndedProcessId();

} // namespace zu::testing
