// Writes the seed inputs of the fuzz targets into one folder per target: recordings written by the
// recording writer, and the texts, archives and packets derived from them.
#include "RecordingWriter.h"
#include "io/packets/ZuDataStreamImage.h"
#include "preferences/PreferenceValues.h"
#include "preferences/SavedPreferences.h"
#include "srz/TakeBytes.h"
#include "take/ReadTake.h"
#include "utility/FileReading.h"
#include "json/JsonReading.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Creates the folder on demand, so each seed folder appears with its first seed.
void WriteSeed(const fs::path& folder, const std::string& name, const std::string& bytes)
{
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Each recording holds one take of three frames with point clouds of two points; only the
// distortion type and frame rate vary between calls.
zu::recwriter::WrittenRecording Record(const fs::path& root, int distortionType, double frameRate)
{
    zu::recwriter::RecordingOptions options;
    options.root = root;
    options.takeCount = 1;
    options.framesPerTake = 3;
    options.frameRate = frameRate;
    options.distortionType = distortionType;
    options.pointCloud = true;
    options.pointsPerCloud = 2;
    return zu::recwriter::WriteRecording(options);
}

// Makes two seeds from one read of the take file. One is its JSON text as it is. The other is the
// archive made by decoding that text over a default take and writing it again, in the form the
// archive fuzzer reads back.
void WriteTakeSeeds(const fs::path& seeds, const zu::recwriter::WrittenTake& take, int index)
{
    const std::string text = ReadBytes(take.takeFile);
    WriteSeed(seeds / "take_file", "take" + std::to_string(index) + ".json", text);
    const auto value = zu::containers::MakeCompoundValue(zu::utility::ReadJsonObject(text));
    std::vector<uint8_t> archive;
    zu::srz::WriteTakeArchive(zu::dlvo::take::ReadTake(value.get(), zu::dlvo::take::Take()), archive);
    WriteSeed(seeds / "take_archive", "take" + std::to_string(index) + ".txt",
              std::string(archive.begin(), archive.end()));
}

void WriteTextSeeds(const fs::path& seeds)
{
    std::ostringstream preferences;
    zu::dlvo::WritePreferencesToStream(zu::dlvo::GetDefaultPreferences(), preferences, true);
    WriteSeed(seeds / "preferences_text", "defaults.json", preferences.str());
    WriteSeed(seeds / "preferences_text", "one.json", R"({"ImageWidth": 1920, "LogLevel": "DEBUG"})");
    WriteSeed(seeds / "timecode_range", "range.json",
              R"({"start": {"hours": 10, "minutes": 0, "seconds": 0, "frames": 0, "is_drop_frame": true},)"
              R"( "end": {"hours": 10, "minutes": 0, "seconds": 1, "frames": 12, "field": 1}})");
    WriteSeed(seeds / "timecode_range", "empty.json", "{}");
}

void WriteImageSeed(const fs::path& seeds)
{
    // The packet is sized to 4 by 3 before its bytes are taken, and they are copied into the seed
    // before Destroy releases the packet.
    ZuDataStreamImage* image = ZuDataStreamImage::Create();
    image->SetSize(4, 3);
    const uint8_t* bytes = image->Ptr();
    WriteSeed(seeds / "image_packet", "image.bin",
              std::string(reinterpret_cast<const char*>(bytes), image->GetSizeInBytes()));
    ZuDataStreamImage::Destroy(image);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "Usage: ZuFuzzSeeds <seed folder>\n";
        return 1;
    }
    const fs::path seeds = argv[1];
    const fs::path recordings = seeds / "recordings";
    int index = 0;
    // Four recordings with different distortion types and frame rates; index numbers the
    // recording, and thus every seed name drawn from it.
    for (const auto& [distortionType, frameRate] : {std::pair{12, 25.0}, {0, 29.97}, {-1, 59.94}, {4, 24.0}})
    {
        // Each recording starts in an emptied root, so no file of the previous recording is still
        // there.
        fs::remove_all(recordings);
        const auto recording = Record(recordings, distortionType, frameRate);
        for (const auto& take : recording.takes)
        {
            WriteTakeSeeds(seeds, take, index);
        }
        for (const auto& file : recording.sampleFiles)
        {
            // The index prefix keeps sample files of the same name from different recordings from
            // overwriting one another.
            WriteSeed(seeds / "sample_walk", std::to_string(index) + "_" + file.filename().string(),
                      ReadBytes(file));
        }
        ++index;
    }
    // Once the last recording is removed, only the seed folders remain.
    fs::remove_all(recordings);
    WriteTextSeeds(seeds);
    WriteImageSeed(seeds);
    return 0;
}
