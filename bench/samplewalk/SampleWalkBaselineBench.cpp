// The walk of a one-hour take at 25 fps (90,000 camera samples) as the export reads it, beside two
// bare baselines in the same program: reading the file in large blocks, and reading it with a
// SHA-512 of every payload. Each figure is a time per walk; the ratios are the measure.
#include "RecordingWriter.h"
#include "geometry/CameraArchives.h"
#include "io/SampleLayout.h"
#include "io/StreamCache.h"
#include "io/UserHeader.h"
#include "io/UserHeaderArchive.h"
#include "srz/LoadArchive.h"

#include <benchmark/benchmark.h>
#include <cryptopp/sha.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr uint64_t kFrames = 90'000;

class LongRecording
{
public:
    static const LongRecording& Get()
    {
        static const LongRecording recording;
        return recording;
    }

    const std::string& CameraFile() const { return cameraFile_; }

    ~LongRecording()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

private:
    LongRecording()
    {
        root_ =
            std::filesystem::temp_directory_path() / ("zu-walk-baseline-bench-" + std::to_string(::getpid()));
        zu::recwriter::RecordingOptions options;
        options.root = root_;
        options.framesPerTake = kFrames;
        options.frameRate = 25.0;
        cameraFile_ = zu::recwriter::WriteRecording(options).sampleFiles.front().string();
    }

    std::filesystem::path root_;
    std::string cameraFile_;
};

// The whole file into one buffer of its size, not zero-filled, read in one call.
struct FileBytes
{
    std::unique_ptr<uint8_t[]> data;
    std::size_t size = 0;
};

FileBytes ReadWholeFile(const std::string& path)
{
    FileBytes bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        return bytes;
    }
    struct stat status
    {
    };
    if (::fstat(::fileno(file), &status) == 0)
    {
        bytes.data.reset(new uint8_t[static_cast<std::size_t>(status.st_size)]);
        bytes.size = std::fread(bytes.data.get(), 1, static_cast<std::size_t>(status.st_size), file);
    }
    std::fclose(file);
    return bytes;
}

void SetSampleRate(benchmark::State& state, uint64_t samples)
{
    state.SetItemsProcessed(static_cast<int64_t>(samples));
    state.counters["samples_per_walk"] =
        static_cast<double>(samples / std::max<uint64_t>(state.iterations(), 1));
}

void BM_BareRead(benchmark::State& state)
{
    const std::string& path = LongRecording::Get().CameraFile();
    for (auto _ : state)
    {
        const FileBytes bytes = ReadWholeFile(path);
        benchmark::DoNotOptimize(bytes.data.get());
    }
}
BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareReadSha512(benchmark::State& state)
{
    const std::string& path = LongRecording::Get().CameraFile();
    uint64_t samples = 0;
    for (auto _ : state)
    {
        const FileBytes bytes = ReadWholeFile(path);
        const auto length = static_cast<int64_t>(bytes.size);
        uint8_t digest[CryptoPP::SHA512::DIGESTSIZE];
        for (int64_t position = 0; position <= length - zu::io::kSampleHeaderSize;)
        {
            const int64_t size = zu::io::ReadPayloadSize(bytes.data.get() + position);
            if (!zu::io::PayloadFits(position, size, length))
            {
                break;
            }
            CryptoPP::SHA512().CalculateDigest(digest,
                                               bytes.data.get() + position + zu::io::kSampleHeaderSize,
                                               static_cast<std::size_t>(size));
            benchmark::DoNotOptimize(digest);
            position += zu::io::kSampleHeaderSize + size;
            ++samples;
        }
    }
    SetSampleRate(state, samples);
}
BENCHMARK(BM_BareReadSha512)->Unit(benchmark::kMillisecond)->UseRealTime();

// Walks the recording through the process-wide source of its file, handing every sample's handle to
// use(handle).
template <class Use>
void WalkRecording(benchmark::State& state, const Use& use)
{
    const auto source = zu::io::GetInputStream(LongRecording::Get().CameraFile());
    uint64_t samples = 0;
    for (auto _ : state)
    {
        for (auto it = source->begin(); it != source->end(); ++it)
        {
            use(it.MakeHandle());
            ++samples;
        }
    }
    SetSampleRate(state, samples);
}

// Every header and payload read, nothing decoded: what the sample source costs.
void BM_WalkBytes(benchmark::State& state)
{
    WalkRecording(state,
                  [](const zu::io::SampleHandle& handle)
                  {
                      benchmark::DoNotOptimize(handle.GetUserData());
                      benchmark::DoNotOptimize(handle.GetData().second);
                  });
}
BENCHMARK(BM_WalkBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The headers-only walk without the user-header decoding: the source's part of it.
void BM_WalkHeaderBytes(benchmark::State& state)
{
    WalkRecording(state,
                  [](const zu::io::SampleHandle& handle) { benchmark::DoNotOptimize(handle.GetUserData()); });
}
BENCHMARK(BM_WalkHeaderBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WalkHeaders(benchmark::State& state)
{
    WalkRecording(state,
                  [](const zu::io::SampleHandle& handle)
                  {
                      const auto header = zu::dlvo::UserHeader::Decode(handle.GetUserData());
                      benchmark::DoNotOptimize(header.arrivalTime);
                  });
}
BENCHMARK(BM_WalkHeaders)->Unit(benchmark::kMillisecond)->UseRealTime();

// The headers-only walk with every header read by the text-archive library, as before the direct reading
// of the writer's plain form: the figure that reading is measured against.
void BM_WalkHeadersThroughArchive(benchmark::State& state)
{
    WalkRecording(state,
                  [](const zu::io::SampleHandle& handle)
                  {
                      zu::dlvo::UserHeader header;
                      zu::srz::LoadArchive(
                          std::span<const uint8_t>(handle.GetUserData(), zu::io::kUserDataSize), header);
                      benchmark::DoNotOptimize(header.arrivalTime);
                  });
}
BENCHMARK(BM_WalkHeadersThroughArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WalkHeadersAndCameras(benchmark::State& state)
{
    WalkRecording(state,
                  [](const zu::io::SampleHandle& handle)
                  {
                      const auto header = zu::dlvo::UserHeader::Decode(handle.GetUserData());
                      const auto [size, data] = handle.GetData();
                      zu::utility::geometry::Camera camera;
                      zu::srz::LoadArchive(std::span<const uint8_t>(data, size), camera);
                      benchmark::DoNotOptimize(header.arrivalTime);
                      benchmark::DoNotOptimize(camera.transform.translation[0]);
                  });
}
BENCHMARK(BM_WalkHeadersAndCameras)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
