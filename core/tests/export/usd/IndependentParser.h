#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::usd::testing
{

// The npm USD text parsers (@kroxilon/usda-parser and TinyUSDZ) installed by
// scripts/deps/test-usd-readers.sh, run through node by parser/check-usda.mjs.
struct ParserRun
{
    int exitCode = -1;
    std::string output; // one line per file: "<file>: <prim type> <name>, <n> properties, <m> transform
                        // samples; tinyusdz ok"
};

// Why the parser cannot run here (node or the package missing); empty when it can.
std::string IndependentParserMissing();

// Parses the files; exit code 0 when both parsers read every one.
ParserRun RunIndependentParser(const std::vector<std::filesystem::path>& files);

// Every file handed to KeepWrittenUsda so far.
std::vector<std::filesystem::path> KeptUsdaFiles();

} // namespace zu::dlvo::exporter::usd::testing
