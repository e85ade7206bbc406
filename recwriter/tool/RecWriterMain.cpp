// ZuRecWriter: writes a synthetic recordings folder, as the recording application would, for tests,
// benchmarks and demonstrations.

#include "RecordingWriter.h"
#include "time/ParseTimePoint.h"
#include "json/JsonStreamWriter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace
{

// Defaults are shown in parentheses. The text is printed only for --help or -h; a refused option
// prints its message without the usage.
constexpr const char* kUsage = R"(Usage: ZuRecWriter --root <folder> [options]
Writes a recordings folder: per take a take file, per track a ".herd" sample file.
  --root <folder>            recordings root to write into (required)
  --takes <n>                number of takes (1)
  --frames <n>               frames per take, at least 1 (50)
  --seconds <s>              length of each take in seconds (instead of --frames)
  --fps <rate>               frame rate (25); 29.97 and 59.94 get drop-frame timecodes
  --drop-frame               drop-frame timecodes at any rate
  --no-drop-frame            no drop-frame timecodes, also at 29.97 and 59.94
  --interlaced               interlaced takes: one camera sample per field, two per frame
  --start-timecode <tc>      timecode of the first recorded frame, HH:MM:SS:FF (10:00:00:00);
                             23:59:59:00 gives takes that cross midnight
  --start-time <utc>         arrival of the first recorded sample, e.g. 2024-03-05T23:59:59.500Z
  --samples-over-available   samples also over the available range, one second beyond the
                             recorded range on both sides (default: the recorded range only)
  --project <name>           project folder and take project ("Demo")
  --session <id>             session id (1234)
  --media-id <id>            media source id (2)
  --distortion-type <t>      lens-model type of the camera samples, 0 to 13, -1 for none (12);
                             the lens data follow the type's own parameter layout
  --point-cloud              also write a "PointCloud" track
  --point-cloud-rate <hz>    point clouds per second of that track (1)
  --points <n>               points per cloud (64)
  --seed <n>                 seed of take ids and camera motion (1)
Refused options print a message naming the option and end with exit code 1.
)";

// seconds is kept apart from the options because it becomes frames only after every argument is
// read. That way the --fps in force is used whatever the order of the arguments.
struct Arguments
{
    zu::recwriter::RecordingOptions options;
    std::optional<double> seconds;
    bool help = false;
};

// The value after an option; std::invalid_argument naming the option when it is missing.
std::string ValueOf(int& index, int argc, char** argv)
{
    // This covers an option given as the last argument. The message starts with the option as
    // typed, which gives the "ZuRecWriter: --seed: ..." form main prints.
    if (index + 1 >= argc)
    {
        throw std::invalid_argument(std::string(argv[index]) + ": a value is missing");
    }
    // Moves index onto the value, so Parse's loop continues after it rather than reading it as an
    // option.
    return argv[++index];
}

std::invalid_argument NotANumber(std::string_view option, const std::string& text)
{
    return std::invalid_argument(std::string(option) + ": \"" + text +
                                 "\" is not a number of the right kind");
}

// The whole text as a number of type T; std::invalid_argument naming the option otherwise.
template <class T>
T NumberOf(std::string_view option, const std::string& text)
{
    T value{};
    const char* end = text.data() + text.size();
    // from_chars refuses signs not allowed for T, including '-' for unsigned types, as well as
    // leading spaces or '+', and values out of range (result_out_of_range). "5x" parses 5 but
    // stops at 'x', so stop != end rejects it.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
    {
        throw NotANumber(option, text);
    }
    return value;
}

template <>
double NumberOf<double>(std::string_view option, const std::string& text)
{
    char* stop = nullptr;
    // strtod accepts forms that from_chars may not, such as leading spaces. Overflow gives
    // infinity and "nan" gives NaN, and isfinite refuses both, so only finite rates and lengths
    // get through.
    const double value = std::strtod(text.c_str(), &stop);
    if (text.empty() || stop != text.c_str() + text.size() || !std::isfinite(value))
    {
        throw NotANumber(option, text);
    }
    return value;
}

template <class T>
T NumberAfter(int& index, int argc, char** argv)
{
    // The option name is read before ValueOf moves index onto the value.
    const std::string_view option = argv[index];
    return NumberOf<T>(option, ValueOf(index, argc, argv));
}

// "HH:MM:SS:FF" into the start fields.
void ParseStartTimecode(const std::string& text, zu::recwriter::RecordingOptions& options)
{
    unsigned hours = 0, minutes = 0, seconds = 0, frames = 0;
    char end = 0;
    // %c matches any character left after the frames, making the count 5, so trailing text is
    // refused. "25:00" fills only 2 fields. Each part is read with at most 2 digits, the frames
    // with at most 3.
    if (std::sscanf(text.c_str(), "%2u:%2u:%2u:%3u%c", &hours, &minutes, &seconds, &frames, &end) != 4)
    {
        throw std::invalid_argument("--start-timecode: \"" + text + "\" is no timecode HH:MM:SS:FF");
    }
    options.startHours = static_cast<uint16_t>(hours);
    options.startMinutes = static_cast<uint16_t>(minutes);
    options.startSeconds = static_cast<uint16_t>(seconds);
    // Frames are capped to fit uint8_t: "10:00:00:999" is stored as frame 255.
    options.startFrames = static_cast<uint8_t>(std::min(frames, 255u));
}

int64_t ParseStartTime(const std::string& text)
{
    const int64_t milliseconds = zu::time::ParseTimePoint(text).GetMillisecondsSinceEpoch();
    // A result of zero milliseconds since the epoch is treated as a failed parse.
    if (milliseconds == 0)
    {
        throw std::invalid_argument("--start-time: \"" + text +
                                    "\" is no UTC time such as 2024-03-05T07:08:09.045Z");
    }
    return milliseconds;
}

Arguments Parse(int argc, char** argv)
{
    Arguments arguments;
    auto& options = arguments.options;
    // A later repeat of an option overwrites the earlier value. --help does not stop parsing, so a
    // bad option after it still throws.
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view name = argv[i];
        if (name == "--help" || name == "-h")
        {
            arguments.help = true;
        }
        else if (name == "--root")
        {
            options.root = ValueOf(i, argc, argv);
        }
        else if (name == "--takes")
        {
            options.takeCount = NumberAfter<int>(i, argc, argv);
        }
        else if (name == "--frames")
        {
            options.framesPerTake = NumberAfter<uint64_t>(i, argc, argv);
        }
        else if (name == "--seconds")
        {
            arguments.seconds = NumberAfter<double>(i, argc, argv);
        }
        else if (name == "--fps")
        {
            options.frameRate = NumberAfter<double>(i, argc, argv);
        }
        else if (name == "--drop-frame" || name == "--no-drop-frame")
        {
            // Whichever of the two flags comes last decides.
            options.dropFrame = name == "--drop-frame";
        }
        else if (name == "--interlaced")
        {
            options.interlaced = true;
        }
        else if (name == "--start-timecode")
        {
            ParseStartTimecode(ValueOf(i, argc, argv), options);
        }
        else if (name == "--start-time")
        {
            options.firstArrival = ParseStartTime(ValueOf(i, argc, argv));
        }
        else if (name == "--samples-over-available")
        {
            options.samplesOverAvailableRange = true;
        }
        else if (name == "--project")
        {
            options.project = ValueOf(i, argc, argv);
        }
        else if (name == "--session")
        {
            options.sessionId = NumberAfter<int64_t>(i, argc, argv);
        }
        else if (name == "--media-id")
        {
            options.mediaSourceId = NumberAfter<int32_t>(i, argc, argv);
        }
        else if (name == "--distortion-type")
        {
            options.distortionType = NumberAfter<int32_t>(i, argc, argv);
        }
        else if (name == "--point-cloud")
        {
            options.pointCloud = true;
        }
        else if (name == "--point-cloud-rate")
        {
            options.pointCloudRate = NumberAfter<double>(i, argc, argv);
        }
        else if (name == "--points")
        {
            options.pointsPerCloud = NumberAfter<int>(i, argc, argv);
        }
        else if (name == "--seed")
        {
            options.seed = NumberAfter<uint64_t>(i, argc, argv);
        }
        else
        {
            throw std::invalid_argument(std::string(name) + ": unknown option");
        }
    }
    // --seconds overrides --frames, in any order. For example, 2.5 s at 29.97 fps is 74.925,
    // rounded by llround to 75 frames.
    if (arguments.seconds)
    {
        // Written as a negated comparison, so zero and negative lengths are both refused.
        if (!(*arguments.seconds > 0.0))
        {
            throw std::invalid_argument("--seconds: the length must be positive");
        }
        options.framesPerTake = static_cast<uint64_t>(std::llround(*arguments.seconds * options.frameRate));
    }
    return arguments;
}

// Prints one JSON object on standard output, ended by a newline: each take's id, take file and
// counts, then the sample files and the total sample bytes.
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

// --help is handled before the option check, so it works without --root. Problems found by
// FindOptionProblem and exceptions from parsing or writing are both reported as "ZuRecWriter:
// <message>" on standard error with EXIT_FAILURE, and nothing goes to standard output.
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
        if (const auto problem = zu::recwriter::FindOptionProblem(arguments.options))
        {
            std::cerr << "ZuRecWriter: " << *problem << '\n';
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
