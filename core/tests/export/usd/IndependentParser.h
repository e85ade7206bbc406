#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zu::usd::testing
{

// The npm USD text parser installed by scripts/deps/test-usd-readers.sh, run through node.
struct ParserRun
{
    int exitCode = -1;
    std::string
        output; // one line per file: "<file>: <prim type> <name>, <n> properties, <m> transform samples"
};

// Why the parser cannot run here (node or the package missing); empty when it can.
std::string IndependentParserMissing();

// Parses the files; exit code 0 when every one parsed.
ParserRun RunIndependentParser(const std::vector<std::filesystem::path>& files);

// Every file handed to KeepWrittenUsda so far.
std::vector<std::filesystem::path> KeptUsdaFiles();

} // namespace zu::usd::testing
