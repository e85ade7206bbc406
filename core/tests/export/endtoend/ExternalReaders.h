#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

namespace zu::dlvo::endtoend
{

// What the FBX readers must find in a file: a camera animated with one key per exported frame (at the
// frame rate, for Blender; at these positions in centimetres, for three.js, when given), or the nodes of
// a point cloud (the cloud node and one per point).
struct FbxExpectation
{
    std::optional<double> fps;
    std::optional<int> cameraKeys;
    std::optional<int> empties;
    std::vector<std::array<double, 3>> positions;
};

// Files handed over here are copied aside and read by the external readers once, at the end of the run:
// every .usda by the npm USD text parsers (@kroxilon/usda-parser and TinyUSDZ), every FBX file by assimp
// and three.js FBXLoader, and the binary ones by Blender in a single launch. A reader that is not
// installed is skipped with a message.
void CheckUsdaAtEnd(const std::filesystem::path& file);
void CheckFbxAtEnd(const std::filesystem::path& file, bool binary, const FbxExpectation& expectation);

} // namespace zu::dlvo::endtoend
