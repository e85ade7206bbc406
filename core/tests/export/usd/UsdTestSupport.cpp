/*
 * Helpers for the USD export tests: reference camera records, a file format registry holding only
 * the text writer, the reference stage folder when it exists, and sorted folder listings. Tests
 * hand each .usda file they write to KeepWrittenUsda, which copies it under a mutex into one
 * process-wide temporary folder. At the end of the run a global gtest environment passes every
 * kept copy to a node script in a single command. That check is skipped with a printed note when
 * node or the parser packages are missing.
 */
#include "UsdTestSupport.h"

#include "IndependentParser.h"
#include "export/outputs/usd/UsdaText.h"
#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <sys/wait.h>

namespace zu::dlvo::exporter::usd::testing
{

std::vector<dlvo::exporter::usd::UsdCameraRecord> ReferenceRecords(int count)
{
    std::vector<dlvo::exporter::usd::UsdCameraRecord> records;
    for (int i = 0; i < count; ++i)
    {
        // Camera i is keyed at 900000.0 + i, so a count of 3 gives the keys 900000, 900001 and
        // 900002, and a count of 0 gives an empty vector.
        records.push_back({zu::testing::ReferenceCamera(i), 900000.0 + i});
    }
    return records;
}

FileFormatRegistry TextOnlyRegistry()
{
    FileFormatRegistry registry;
    // Each extension gets its own UsdaFileFormat, built with that extension, so files written as
    // .usd are also text.
    registry.Register({"usda"}, std::make_shared<UsdaFileFormat>("usda"));
    registry.Register({"usd"}, std::make_shared<UsdaFileFormat>("usd"));
    return registry;
}

std::optional<std::filesystem::path> ReferenceStagesFolder()
{
    const std::filesystem::path folder = ZU_REFERENCE_STAGES_DIR;
    // A missing path or a plain file both give nullopt, so callers can skip the reference
    // comparisons on machines without the stages.
    if (std::filesystem::is_directory(folder))
    {
        return folder;
    }
    return std::nullopt;
}

std::vector<std::string> FileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator has no fixed order, so the names are sorted to make listings comparable
    // between runs.
    std::sort(names.begin(), names.end());
    return names;
}

namespace
{

// One shared record of kept copies: the mutex guards files, and folder holds the copies
// themselves.
struct KeptFiles
{
    std::mutex mutex;
    zu::testing::TemporaryFolder folder{"zu-usda-kept"};
    std::vector<std::filesystem::path> files;
};

KeptFiles& Kept()
{
    // A function-local static is built on first use, with thread-safe initialisation, so the
    // folder exists only once a test keeps a file.
    static KeptFiles kept;
    return kept;
}

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
    {
        // Each single quote closes the quoted run, adds an escaped quote and reopens it, so it's
        // becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

const std::filesystem::path kParserFolder = ZU_USDA_PARSER_DIR;

} // namespace

void KeepWrittenUsda(const std::filesystem::path& file)
{
    KeptFiles& kept = Kept();
    const std::lock_guard lock(kept.mutex);
    // The running count prefixes each copy, so two tests writing the same file name never collide.
    // For example, the third kept shot.usda becomes 2-shot.usda, and copy_file, which throws when
    // the target exists, never sees a duplicate.
    const auto copy = kept.folder / (std::to_string(kept.files.size()) + "-" + file.filename().string());
    std::filesystem::copy_file(file, copy);
    kept.files.push_back(copy);
}

std::vector<std::filesystem::path> KeptUsdaFiles()
{
    KeptFiles& kept = Kept();
    const std::lock_guard lock(kept.mutex);
    // The vector is returned by value under the lock, so callers can iterate it without holding
    // the mutex.
    return kept.files;
}

std::string IndependentParserMissing()
{
    // std::system runs the shell's command -v, which exits nonzero when node is not on the PATH.
    if (std::system("command -v node >/dev/null 2>&1") != 0)
    {
        return "node is not installed";
    }
    // Only the first missing package is reported. An empty return means every check passed.
    for (const char* package : {"@kroxilon/usda-parser", "tinyusdz"})
    {
        if (!std::filesystem::exists(kParserFolder / "node_modules" / package / "package.json"))
        {
            return std::string(package) + " is not installed in " + kParserFolder.string() +
                   " (run scripts/deps/test-usd-readers.sh)";
        }
    }
    return {};
}

ParserRun RunIndependentParser(const std::vector<std::filesystem::path>& files)
{
    // All files go to one node run, and 2>&1 folds stderr into the pipe so the parser's error
    // messages land in run.output.
    std::string command = "node " + ShellQuoted((kParserFolder / "check-usda.mjs").string());
    for (const auto& file : files)
    {
        command += " " + ShellQuoted(file.string());
    }
    command += " 2>&1";
    ParserRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // If popen fails, run is returned as constructed, with empty output.
    if (!pipe)
    {
        return run;
    }
    char buffer[4096];
    // fread returns 0 at end of file or on error, which ends the loop.
    while (const size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
    {
        run.output.append(buffer, read);
    }
    const int status = pclose(pipe);
    // A child that did not exit normally, for example one killed by a signal, is reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

namespace
{

// At the end of the run, every .usda file the tests kept must parse in the independent parser.
class ParseKeptFilesAtEnd final : public ::testing::Environment
{
public:
    // No kept files means nothing to check. A missing parser is printed as a skip rather than
    // failing the run. A parse failure attaches the full parser output to the failed expectation.
    void TearDown() override
    {
        const auto files = KeptUsdaFiles();
        if (files.empty())
        {
            return;
        }
        if (const std::string missing = IndependentParserMissing(); !missing.empty())
        {
            std::printf("[  SKIPPED ] independent parse of %zu written .usda files: %s\n", files.size(),
                        missing.c_str());
            return;
        }
        const ParserRun run = RunIndependentParser(files);
        EXPECT_EQ(run.exitCode, 0) << "a written .usda file does not parse:\n" << run.output;
        std::printf("[ PARSED   ] %zu written .usda files read by the independent parsers\n", files.size());
    }
};

// Registering during static initialisation puts the environment in place before RUN_ALL_TESTS.
// gtest owns the object afterwards, and the pointer itself is never read.
[[maybe_unused]] ::testing::Environment* const kParseKeptFiles =
    ::testing::AddGlobalTestEnvironment(new ParseKeptFilesAtEnd);

} // namespace

} // namespace zu::dlvo::exporter::usd::testing
