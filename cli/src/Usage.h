#pragma once

#include <ostream>
#include <string>

namespace zu::cli
{
// The file name of the program: the last component of its first command-line argument.
std::string ProgramFileName(const char* firstArgument);

// The five usage lines, each flushed.
void WriteUsage(std::ostream& out, const std::string& programFileName);
} // namespace zu::cli
