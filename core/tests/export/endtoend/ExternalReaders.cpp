/*
 * Keeps copies of the files tests hand over and reads them with external programs once the whole
 * run is over. CheckUsdaAtEnd and CheckFbxAtEnd copy each file into one shared temporary folder
 * and record it under a mutex. A global test environment, registered while the program starts,
 * runs its TearDown after the last test. TearDown passes the .usda copies to the node USD parsers,
 * then the FBX copies to assimp, three.js and Blender, in that order. Each reader finds its
 * program on PATH and, when it is absent, prints a skip line instead of failing.
 */
#include "ExternalReaders.h"

#include "zu/testing/ChildProcess.h"
#include "zu/testing/Files.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/fbx/FbxExternalReaders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace zu::dlvo::endtoend
{
namespace
{

// One kept FBX copy with what the readers must find in it.
struct KeptFbx
{
    std::filesystem::path file;
    // Only binary files go to Blender.
    bool binary = true;
    FbxExpectation expectation;
};

// The state all tests share; reach it only through Kept() and only while holding its mutex.
struct KeptFiles
{
    std::mutex mutex;
    // Holds every copy until the process ends, so the copies outlive the temporary roots of the
    // tests that made them.
    zu::testing::TemporaryFolder folder{"zu-endtoend-readers"};
    std::vector<std::filesystem::path> usda;
    std::vector<KeptFbx> fbx;

    std::filesystem::path Copy(const std::filesystem::path& file)
    {
        // Names the copy after the number of files already kept, plus the original extension: the
        // first file kept is "0.usda", and a later FBX after two others is "2.fbx". Callers push
        // the copy right after this call, so no two copies get the same name.
        const auto copy = folder / (std::to_string(usda.size() + fbx.size()) + file.extension().string());
        std::filesystem::copy_file(file, copy);
        return copy;
    }
};

KeptFiles& Kept()
{
    // Built on the first call, so the registration of the environment at start-up does not depend
    // on it.
    static KeptFiles kept;
    return kept;
}

// The full path of a program on PATH, or empty.
std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    // An unset PATH yields an empty stream, so no folder is tried and the result is empty.
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
    {
        const auto candidate = std::filesystem::path(folder) / name;
        // Empty entries are skipped. With PATH "/usr/bin::/bin" and node only in /bin,
        // "/usr/bin/node" fails the executable check and "/bin/node" is returned.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

zu::testing::ProcessCommand Command(const std::string& program, std::vector<std::string> arguments)
{
    zu::testing::ProcessCommand command;
    command.program = program;
    command.arguments = std::move(arguments);
    return command;
}

// Returns void, so readers can end with "return Skipped(...)".
void Skipped(const std::string& what)
{
    std::printf("[  SKIPPED ] %s\n", what.c_str());
}

void ParseUsda(const std::vector<std::filesystem::path>& files)
{
    const std::string node = FindProgram("node");
    // The packages must sit in node_modules beside the check script.
    const auto packages = std::filesystem::path(ZU_USDA_CHECK_SCRIPT).parent_path() / "node_modules";
    if (node.empty() || !std::filesystem::exists(packages / "tinyusdz") ||
        !std::filesystem::exists(packages / "@kroxilon" / "usda-parser"))
        return Skipped("USD text parsers not installed (scripts/deps/test-usd-readers.sh)");
    // All files go to one node launch, and a parse failure in any of them fails the run.
    std::vector<std::string> arguments = {ZU_USDA_CHECK_SCRIPT};
    for (const auto& file : files)
        arguments.push_back(file.string());
    const auto run = zu::testing::RunProcess(Command(node, arguments));
    EXPECT_EQ(run.exitCode, 0) << "a written .usda file does not parse:\n" << run.out << run.err;
    std::printf("[ PARSED   ] %zu .usda files by @kroxilon/usda-parser and TinyUSDZ\n", files.size());
}

// A camera file: one animation with a key per frame on every position, rotation and scaling channel; a
// point cloud: its nodes and no animation. Nothing the FBX parser complains of in either.
void ReadByAssimp(const std::vector<KeptFbx>& files, const std::filesystem::path& folder)
{
    const std::string assimp = FindProgram("assimp");
    if (assimp.empty())
        return Skipped("assimp not installed (scripts/deps/test-fbx-readers.sh)");
    for (const KeptFbx& kept : files)
    {
        const auto reading = zu::testing::fbx::ReadByAssimp(assimp, kept.file, folder);
        const std::string& log = reading.output;
        EXPECT_EQ(reading.exitCode, 0) << kept.file << "\n" << log;
        EXPECT_TRUE(reading.complaints.empty()) << kept.file << "\n" << log;
        if (kept.expectation.cameraKeys)
        {
            EXPECT_EQ(reading.animations, 1) << kept.file << "\n" << log;
            // Three curves per camera (position, rotation and scaling), each with one key per
            // exported frame.
            EXPECT_EQ(reading.keyCounts, std::vector<int>(3, *kept.expectation.cameraKeys))
                << kept.file << "\n"
                << log;
        }
        if (kept.expectation.empties)
        {
            EXPECT_EQ(reading.nodes, *kept.expectation.empties + 1) << kept.file << "\n"
                                                                    << log; // and the root
        }
    }
    std::printf("[ READ     ] %zu FBX files with their animation by assimp\n", files.size());
}

// Every file, binary and text, in one node launch.
void ReadByThreeJs(const std::vector<KeptFbx>& files, const std::filesystem::path& folder)
{
    const std::string node = FindProgram("node");
    if (!zu::testing::fbx::ThreeJsInstalled(node, ZU_FBX_THREEJS_SCRIPT))
        return Skipped("node or three.js not installed (scripts/deps/test-fbx-readers.sh)");
    std::vector<zu::testing::fbx::ThreeJsExpectation> expectations;
    // A file without camera keys is passed with zero keys.
    for (const KeptFbx& kept : files)
        expectations.push_back({kept.file, kept.expectation.cameraKeys.value_or(0),
                                kept.expectation.positions, kept.expectation.empties});
    const auto run = zu::testing::fbx::ReadByThreeJs(node, ZU_FBX_THREEJS_SCRIPT, expectations, folder);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // A zero exit code alone is not enough: the script must also report each file as checked, so a
    // file it never reached still fails.
    for (const KeptFbx& kept : files)
        EXPECT_NE(run.out.find("checked " + kept.file.string()), std::string::npos) << kept.file;
    std::printf("[ READ     ] %zu FBX files with their animation by three.js FBXLoader\n", files.size());
}

// Builds one Blender expectation object and leaves out the keys that are unset. For example, fps
// 25 and 10 camera keys give {"file":"…","fps":25,"cameras":1,"keys":10}.
std::string ExpectationJson(const KeptFbx& kept)
{
    std::ostringstream entry;
    entry << "{\"file\":\"" << kept.file.string() << '"';
    if (kept.expectation.fps)
        entry << ",\"fps\":" << *kept.expectation.fps;
    if (kept.expectation.cameraKeys)
        entry << ",\"cameras\":1,\"keys\":" << *kept.expectation.cameraKeys;
    if (kept.expectation.empties)
        entry << ",\"empties\":" << *kept.expectation.empties;
    return entry.str() + "}";
}

void ImportByBlender(const std::vector<KeptFbx>& files, const std::filesystem::path& folder)
{
    const std::string blender = FindProgram("blender");
    if (blender.empty())
        return Skipped("blender not installed (scripts/deps/test-fbx-readers.sh)");
    // Only binary files are listed. The counter doubles as the comma test, because the first
    // post-increment yields zero.
    std::string json = "{\"files\":[";
    int binary = 0;
    for (const KeptFbx& kept : files)
        if (kept.binary)
            json += (binary++ ? "," : "") + ExpectationJson(kept);
    json += "]}";
    const auto expectations = folder / "blender-expectations.json";
    zu::testing::WriteWholeFile(expectations, json);
    // Runs in the background with factory settings; "--python-exit-code 1" makes an exception in
    // the script end Blender with status 1.
    const auto run =
        zu::testing::RunProcess(Command(blender, {"-b", "--factory-startup", "--python-exit-code", "1", "-P",
                                                  ZU_BLENDER_CHECK_SCRIPT, "--", expectations.string()}));
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    for (const KeptFbx& kept : files)
    {
        if (kept.binary)
        {
            EXPECT_NE(run.out.find("checked " + kept.file.string()), std::string::npos) << kept.file;
        }
    }
    std::printf("[ IMPORTED ] %d binary FBX files by Blender\n", binary);
}

class ReadKeptFilesAtEnd final : public ::testing::Environment
{
public:
    void TearDown() override
    {
        KeptFiles& kept = Kept();
        const std::lock_guard lock(kept.mutex);
        if (!kept.usda.empty())
            ParseUsda(kept.usda);
        if (!kept.fbx.empty())
        {
            ReadByAssimp(kept.fbx, kept.folder.Path());
            ReadByThreeJs(kept.fbx, kept.folder.Path());
            ImportByBlender(kept.fbx, kept.folder.Path());
        }
    }
};

// Registration happens during static initialisation, so it is done before the tests run; Google
// Test owns the environment from then on.
[[maybe_unused]] ::testing::Environment* const kReadKeptFiles =
    ::testing::AddGlobalTestEnvironment(new ReadKeptFilesAtEnd);

} // namespace

void CheckUsdaAtEnd(const std::filesystem::path& file)
{
    KeptFiles& kept = Kept();
    const std::lock_guard lock(kept.mutex);
    // The caller's file may go away after its test; only the copy is read at the end.
    kept.usda.push_back(kept.Copy(file));
}

void CheckFbxAtEnd(const std::filesystem::path& file, bool binary, const FbxExpectation& expectation)
{
    KeptFiles& kept = Kept();
    const std::lock_guard lock(kept.mutex);
    kept.fbx.push_back({kept.Copy(file), binary, expectation});
}

} // namespace zu::dlvo::endtoend
