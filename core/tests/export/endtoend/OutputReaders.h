#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zu::dlvo::endtoend
{

// One frame of a JSON camera track.
struct JsonFrame
{
    uint64_t frameNumber = 0;
    uint64_t timeCodeId = 0;
    std::array<double, 3> translation{};
    std::array<double, 2> sensorSize{};
    double frustumLeft = 0;
    double frustumRight = 0;
    // The transform's rotation rows.
    std::array<std::array<double, 3>, 3> rotation{};
};

// The frames of a JSON camera track; throws when the file is not the expected JSON.
std::vector<JsonFrame> ReadJsonFrames(const std::filesystem::path& file);

// Where each frame's camera is, in centimetres (where a Generic FBX camera must be): the transform maps
// the world into the camera (a point p goes to p x rotation + translation, row vectors), so the camera
// sits at -translation x rotation^T.
std::vector<std::array<double, 3>> CameraPositionsInCentimetres(const std::vector<JsonFrame>& frames);

// The camera of an Alembic archive, through the test-side Alembic reader: its object name and the time of
// every transform sample.
struct AlembicCamera
{
    std::string name;
    std::vector<double> times;
};
AlembicCamera ReadAlembicCamera(const std::filesystem::path& file);

// The time codes of the camera transform of a USD text stage, and its frames per second.
struct UsdaTimes
{
    double framesPerSecond = 0;
    std::vector<double> timeCodes;
};
UsdaTimes ReadUsdaTimes(const std::filesystem::path& file);

// An FBX file through the test-side node reader: the models and the key times of its animation curves (of
// the curve with the most keys), in seconds.
struct FbxContent
{
    bool binary = false;
    int models = 0;
    std::vector<double> keySeconds;
};
FbxContent ReadFbxContent(const std::filesystem::path& file);

// An EXR lens map through OpenEXR: data-window size and channel names.
struct ExrMap
{
    int width = 0;
    int height = 0;
    std::vector<std::string> channels;
};
ExrMap ReadExrMap(const std::filesystem::path& file);

// The lines of a PTS point cloud: the point count line, then one line per point.
std::vector<std::string> ReadPtsLines(const std::filesystem::path& file);

} // namespace zu::dlvo::endtoend
