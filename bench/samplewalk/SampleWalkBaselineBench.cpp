// The walk of a one-hour take at 25 fps (90,000 camera samples) as the export reads it, beside two
// bare baselines in the same program: reading the file in one call, and reading it with a SHA-512 of
// every payload, both into a buffer kept across runs. Each walk reports its time over each baseline's
// ("x_read", "x_read_sha512"); the ratios are the measure.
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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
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

// The whole file read in one call into a buffer kept across walks, so a baseline pays for the read and
// not for a fresh allocation and its page faults on every walk (the walks reuse their buffers too).
class FileReader
{
public:
    // The bytes of the file, valid until the next read; empty when it cannot be read.
    std::span<const uint8_t> Read(const std::string& path)
    {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr)
        {
            return {};
        }
        std::size_t size = 0;
        struct stat status
        {
        };
        if (::fstat(::fileno(file), &status) == 0)
        {
            if (buffer_.size() < static_cast<std::size_t>(status.st_size))
            {
                buffer_.resize(static_cast<std::size_t>(status.st_size));
            }
            size = std::fread(buffer_.data(), 1, static_cast<std::size_t>(status.st_size), file);
        }
        std::fclose(file);
        return {buffer_.data(), size};
    }

private:
    std::vector<uint8_t> buffer_;
};

void SetSampleRate(benchmark::State& state, uint64_t samples)
{
    state.SetItemsProcessed(static_cast<int64_t>(samples));
    state.counters["samples_per_walk"] =
        static_cast<double>(samples / std::max<uint64_t>(state.iterations(), 1));
}

// One bare read of the file into the reader's buffer.
void ReadOnce(FileReader& reader)
{
    const auto bytes = reader.Read(LongRecording::Get().CameraFile());
    benchmark::DoNotOptimize(bytes.data());
}

// One bare read with a SHA-512 of every payload; the number of payloads.
uint64_t ReadAndHashOnce(FileReader& reader)
{
    const auto bytes = reader.Read(LongRecording::Get().CameraFile());
    const auto length = static_cast<int64_t>(bytes.size());
    uint8_t digest[CryptoPP::SHA512::DIGESTSIZE];
    uint64_t samples = 0;
    for (int64_t position = 0; position <= length - zu::io::kSampleHeaderSize;)
    {
        const int64_t size = zu::io::ReadPayloadSize(bytes.data() + position);
        if (!zu::io::PayloadFits(position, size, length))
        {
            break;
        }
        CryptoPP::SHA512().CalculateDigest(digest, bytes.data() + position + zu::io::kSampleHeaderSize,
                                           static_cast<std::size_t>(size));
        benchmark::DoNotOptimize(digest);
        position += zu::io::kSampleHeaderSize + size;
        ++samples;
    }
    return samples;
}

// Seconds of one run of a baseline: the best of three after a first run that warms the buffer.
template <class Run>
double BestOfThree(const Run& run)
{
    FileReader reader;
    run(reader);
    double best = 1e300;
    for (int i = 0; i < 3; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        run(reader);
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

double BareReadSeconds()
{
    static const double seconds = BestOfThree(ReadOnce);
    return seconds;
}

double ReadAndHashSeconds()
{
    static const double seconds = BestOfThree(ReadAndHashOnce);
    return seconds;
}

void BM_BareRead(benchmark::State& state)
{
    // The recording is written, and the buffer's pages are touched, before the first timed read.
    FileReader reader;
    ReadOnce(reader);
    for (auto _ : state)
    {
        ReadOnce(reader);
    }
}
BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareReadSha512(benchmark::State& state)
{
    FileReader reader;
    ReadOnce(reader);
    uint64_t samples = 0;
    for (auto _ : state)
    {
        samples += ReadAndHashOnce(reader);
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
    const double read = BareReadSeconds();
    const double readAndHash = ReadAndHashSeconds();
    uint64_t samples = 0;
    double seconds = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        // One end for the walk, as the query's walk keeps it.
        const auto end = source->end();
        for (auto it = source->begin(); it != end; ++it)
        {
            use(it.MakeHandle());
            ++samples;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    SetSampleRate(state, samples);
    // Both ratios of one walk, to baselines measured in this run.
    const double walk = seconds / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["x_read"] = walk / read;
    state.counters["x_read_sha512"] = walk / readAndHash;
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
