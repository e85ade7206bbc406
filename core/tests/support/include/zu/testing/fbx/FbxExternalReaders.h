#pragma once

#include "zu/testing/ChildProcess.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zu::testing::fbx
{

// What assimp made of an FBX file: `assimp info --show-log` (exit code, counts and every error or FBX
// parser warning it logged) and, from the XML of `assimp dump`, the key count of every position,
// rotation and scaling channel of its animations.
struct AssimpReading
{
    int exitCode = -1;
    int nodes = -1;
    int cameras = -1;
    int animations = -1;
    std::vector<std::string> complaints;
    std::vector<int> keyCounts;
    // Both commands' output, for failure messages.
    std::string output;
};

// The dump is written into the scratch folder.
AssimpReading ReadByAssimp(const std::string& assimp, const std::filesystem::path& file,
                           const std::filesystem::path& scratch);

// What three.js FBXLoader must find in a file: a camera clip with a key per frame on position and
// rotation (and these positions at the keys, when given), or a point cloud's nodes.
struct ThreeJsExpectation
{
    std::filesystem::path file;
    int frames = 0;
    std::vector<std::array<double, 3>> positions;
    std::optional<int> nodes;
};

// Whether node and the three.js package beside the check script are installed
// (scripts/deps/test-fbx-readers.sh).
bool ThreeJsInstalled(const std::string& node, const std::filesystem::path& script);

// One node launch of the check script over every file; it prints "checked <file>" per file read and exits
// 0 only when every file met its expectation. The expectations are written into the scratch folder.
ProcessResult ReadByThreeJs(const std::string& node, const std::filesystem::path& script,
                            const std::vector<ThreeJsExpectation>& files,
                            const std::filesystem::path& scratch);

} // namespace zu::testing::fbx
