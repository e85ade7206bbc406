// ZuRecWriter: writes a synthetic recordings folder, as the recording application would, for tests,
// benchmarks and demonstrations.

#include "RecordingWriter.h"
#include "json/JsonStreamWriter.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace
{

constexpr const char* kUsage = R"(Usage: ZuRecWriter --root <folder> [options]
Writes a recordings folder: per take a take file, per track a ".herd" sample file.
  --root <folder>          recordings root to write into (required)
  --takes <n>              number of takes (1)
  --frames <n>             frames per take (50)
  --seconds <s>            length of each take in seconds (instead of --frames)
  --fps <rate>             frame rate (25)
  --project <name>         project folder and take project ("Demo")
  --session <id>           session id (1234)
  --media-id <id>          media source id (2)
  --distortion-type <t>    lens-model type of the camera samples, -1 for none (12)
  --point-cloud            also write a "PointCloud" track, one cloud per second
  --seed <n>               seed of take ids and camera motion (1)
)";

struct Arguments
{
    zu::recwriter::RecordingOptions options;
    std::optional<double> seconds;
    bool help = false;
};

// The value after an option; std::invalid_argument when it is missing.
std::string_view ValueOf(int& index, int argc, char** argv)
{
    if (index + 1 >= argc)
    {
        throw std::invalid_argument(std::string("missing value after ") + argv[index]);
    }
    return argv[++index];
}

Arguments Parse(int argc, char** argv)
{
    Arguments arguments;
    auto& options = arguments.options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view name = argv[i];
        if (name == "--help" || name == "-h")
        {
            arguments.help = true;
        }
        else if (name == "--root")
        {
            options.root = std::string(ValueOf(i, argc, argv));
        }
        else if (name == "--takes")
        {
            options.takeCount = std::stoi(std::string(ValueOf(i, argc, argv)));
        }
        else if (name == "--frames")
        {
            options.framesPerTake = std::stoull(std::string(ValueOf(i, argc, argv)));
        }
        else if (name == "--seconds")
        {
            arguments.seconds = std::stod(std::string(ValueOf(i, argc, argv)));
        }
        else if (name == "--fps")
        {
            options.frameRate = std::stod(std::string(ValueOf(i, argc, argv)));
        }
        else if (name == "--project")
        {
            options.project = std::string(ValueOf(i, argc, argv));
        }
        else if (name == "--session")
        {
            options.sessionId = std::stoll(std::string(ValueOf(i, argc, argv)));
        }
        else if (name == "--media-id")
        {
            options.mediaSourceId = std::stoi(std::string(ValueOf(i, argc, argv)));
        }
        else if (name == "--distortion-type")
        {
            options.distortionType = std::stoi(std::string(ValueOf(i, argc, argv)));
        }
        else if (name == "--point-cloud")
        {
            options.pointCloud = true;
        }
        else if (name == "--seed")
        {
            options.seed = std::stoull(std::string(ValueOf(i, argc, argv)));
        }
        else
        {
            throw std::invalid_argument("unknown option " + std::string(name));
        }
    }
    if (arguments.seconds)
    {
        options.framesPerTake = static_cast<uint64_t>(std::llround(*arguments.seconds * options.frameRate));
    }
    return arguments;
}

void PrintSummary(const zu::recwriter::WrittenRecording& recording)
{
    zu::json::JsonStreamWriter writer(std::cout);
    writer.BeginObject();
    writer.WriteKey("takes").BeginArray();
    for (const auto& take : recording.takes)
    {
        writer.BeginObject();
        writer.WriteKey("id").WriteString(take.id);
        writer.WriteKey("take_file").WriteString(take.takeFile.string());
        writer.WriteKey("camera_samples").WriteUInt64(take.cameraSamples);
        writer.WriteKey("point_clouds").WriteUInt64(take.pointClouds);
        writer.EndObject();
    }
    writer.EndArray();
    writer.WriteKey("sample_files").BeginArray();
    for (const auto& file : recording.sampleFiles)
    {
        writer.WriteString(file.string());
    }
    writer.EndArray();
    writer.WriteKey("sample_bytes").WriteUInt64(recording.sampleBytes);
    writer.EndObject();
    std::cout << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    try
    {
        const Arguments arguments = Parse(argc, argv);
        if (arguments.help)
        {
            std::cout << kUsage;
            return EXIT_SUCCESS;
        }
        if (arguments.options.root.empty())
        {
            std::cerr << "--root is required\n" << kUsage;
            return EXIT_FAILURE;
        }
        PrintSummary(zu::recwriter::WriteRecording(arguments.options));
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        std::cerr << "ZuRecWriter: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
