/*
 * Reads the exporter's output files back into plain structs that the end-to-end tests compare.
 * JSON camera tracks are read with rapidjson, and Alembic and FBX files with the test readers.
 * .usda files are read by scanning their lines, and EXR maps through their OpenEXR header only. A
 * file that lacks the structure a reader needs makes that reader throw std::runtime_error.
 */
#include "OutputReaders.h"

#include "zu/testing/Files.h"
#include "zu/testing/alembic/AlembicReader.h"
#include "zu/testing/fbx/FbxNode.h"

#include <ImfChannelList.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <rapidjson/document.h>

#include <sstream>
#include <stdexcept>

namespace zu::dlvo::endtoend
{
namespace
{

// FBX time: ticks per second.
constexpr double kFbxTicksPerSecond = 46186158000.0;

// Reads the first N elements of a JSON array as doubles.
template <std::size_t N>
std::array<double, N> Numbers(const rapidjson::Value& array)
{
    std::array<double, N> values{};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = array[static_cast<rapidjson::SizeType>(i)].GetDouble();
    return values;
}

} // namespace

std::vector<JsonFrame> ReadJsonFrames(const std::filesystem::path& file)
{
    rapidjson::Document document;
    document.Parse(zu::testing::ReadWholeFile(file).c_str());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("frames"))
        throw std::runtime_error(file.string() + " is not a JSON camera track");
    std::vector<JsonFrame> frames;
    for (const auto& frame : document["frames"].GetArray())
    {
        const auto& camera = frame["camera"];
        const auto& optical = camera["optical"];
        // The fields before rotation are filled in declaration order; the rotation rows are filled
        // afterwards through frames.back().
        frames.push_back({frame["frameNumber"].GetUint64(), frame["timeCodeId"].GetUint64(),
                          Numbers<3>(camera["transform"]["translation"]),
                          Numbers<2>(optical["sensorSizeInMM"]), optical["frustum"]["left"].GetDouble(),
                          optical["frustum"]["right"].GetDouble()});
        const auto& rows = camera["transform"]["rotation"];
        for (rapidjson::SizeType row = 0; row < 3; ++row)
            frames.back().rotation[row] = Numbers<3>(rows[row]);
    }
    return frames;
}

// Each position is -100 · R · t, with R indexed row then column. An identity rotation with
// translation (0, 0, 0.5) m gives (0, 0, -50).
std::vector<std::array<double, 3>> CameraPositionsInCentimetres(const std::vector<JsonFrame>& frames)
{
    std::vector<std::array<double, 3>> positions;
    for (const JsonFrame& frame : frames)
    {
        std::array<double, 3> position{};
        for (size_t j = 0; j < 3; ++j)
            for (size_t i = 0; i < 3; ++i)
                position[j] -= 100.0 * frame.translation[i] * frame.rotation[j][i];
        positions.push_back(position);
    }
    return positions;
}

AlembicCamera ReadAlembicCamera(const std::filesystem::path& file)
{
    const auto archive = zu::testing::alembic::ReadAlembicArchive(file);
    // Only the single transform under the top object is read; zero or several children throw.
    if (archive.top.children.size() != 1)
        throw std::runtime_error(file.string() + " does not hold exactly one camera");
    const auto& transform = archive.top.children.front();
    const auto& values = transform.Property(".xform/.vals");
    AlembicCamera camera{transform.name, {}};
    // Each sample index is turned into a time by the sampling the property names, so there is one
    // time per stored sample.
    const auto& sampling = archive.timeSamplings.at(values.timeSamplingIndex);
    for (uint32_t i = 0; i < values.sampleCount; ++i)
        camera.times.push_back(sampling.TimeOf(i));
    return camera;
}

UsdaTimes ReadUsdaTimes(const std::filesystem::path& file)
{
    UsdaTimes times;
    std::istringstream text(zu::testing::ReadWholeFile(file));
    std::string line;
    bool inTransform = false;
    while (std::getline(text, line))
    {
        // The 18 skipped characters are the length of "framesPerSecond = ".
        const std::size_t fps = line.find("framesPerSecond = ");
        if (fps != std::string::npos)
            times.framesPerSecond = std::stod(line.substr(fps + 18));
        // The block opens on its header line and closes on a line holding '}' but no ':'. Each
        // line in between adds the number before its colon, so "    10: ( ... )" adds 10.
        if (line.find("xformOp:transform.timeSamples = {") != std::string::npos)
            inTransform = true;
        else if (inTransform && line.find('}') != std::string::npos && line.find(':') == std::string::npos)
            inTransform = false;
        else if (inTransform)
            times.timeCodes.push_back(std::stod(line.substr(0, line.find(':'))));
    }
    return times;
}

FbxContent ReadFbxContent(const std::filesystem::path& file)
{
    const auto document = zu::testing::fbx::ReadFile(file.string());
    FbxContent content;
    content.binary = document.binary;
    const auto* objects = document.Find("Objects");
    if (!objects)
        throw std::runtime_error(file.string() + " has no objects");
    content.models = static_cast<int>(objects->FindAll("Model").size());
    // The longest curve's times are kept; with equal lengths the first one stays, because only a
    // strictly longer curve replaces it. A key of 1847446320 ticks gives 0.04 s.
    for (const auto* curve : objects->FindAll("AnimationCurve"))
    {
        const std::vector<int64_t> keys = curve->Find("KeyTime")->Integers(0);
        if (keys.size() > content.keySeconds.size())
        {
            content.keySeconds.clear();
            for (const int64_t key : keys)
                content.keySeconds.push_back(static_cast<double>(key) / kFbxTicksPerSecond);
        }
    }
    return content;
}

ExrMap ReadExrMap(const std::filesystem::path& file)
{
    Imf::InputFile input(file.c_str());
    const Imath::Box2i window = input.header().dataWindow();
    // The data window bounds are inclusive, so min 0 and max 63 give a width of 64.
    ExrMap map{window.max.x - window.min.x + 1, window.max.y - window.min.y + 1, {}};
    for (auto channel = input.header().channels().begin(); channel != input.header().channels().end();
         ++channel)
        map.channels.emplace_back(channel.name());
    return map;
}

std::vector<std::string> ReadPtsLines(const std::filesystem::path& file)
{
    return zu::testing::ReadLines(file);
}

} // namespace zu::dlvo::endtoend
