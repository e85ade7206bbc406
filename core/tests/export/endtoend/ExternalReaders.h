#pragma once

#include <filesystem>
#include <optional>

namespace zu::dlvo::endtoend
{

// What Blender must find in an FBX file: a camera with one key per exported frame at the frame rate, or
// the empties of a point cloud (the cloud node and one per point).
struct BlenderExpectation
{
    std::optional<double> fps;
    std::optional<int> cameraKeys;
    std::optional<int> empties;
};

// Files handed over here are copied aside and read by the external readers once, at the end of the run:
// every .usda by the npm USD text parsers (@kroxilon/usda-parser and TinyUSDZ), every FBX file by assimp,
// and the binary ones by Blender in a single launch. A reader that is not installed is skipped with a
// message.
void CheckUsdaAtEnd(const std::filesystem::path& file);
void CheckFbxAtEnd(const std::filesystem::path& file, bool binary, const BlenderExpectation& expectation);

} // namespace zu::dlvo::endtoend
