// Walks a one-hour take at 25 fps (90,000 camera samples) written by the recording writer, as the
// export reads it: every user header, and every camera payload decoded. Reports samples per second
// (items) and file bytes per second.

#include "RecordingWriter.h"
#include "geometry/CameraArchives.h"
#include "io/MemorySampleSource.h"
#include "io/StreamCache.h"
#include "io/UserHeader.h"
#include "srz/LoadArchive.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

constexpr uint64_t kFrames = 90'000; // one hour at 25 fps

// The recording, written once per process into a folder of its own and removed at exit.
class LongRecording
{
public:
    // The first call writes the recording during the calling benchmark's setup, before its timing
    // loop starts, and C++ makes that construction thread-safe; later calls return the same
    // object.
    static const LongRecording& Get()
    {
        static const LongRecording recording;
        return recording;
    }

    const std::string& CameraFile() const { return cameraFile_; }
    uint64_t Bytes() const { return bytes_; }

    // The error_code overload keeps a failed removal from throwing during static destruction at
    // exit.
    ~LongRecording()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

private:
    LongRecording()
    {
        // The process id in the folder name keeps two benchmark processes from writing into one
        // folder.
        root_ = std::filesystem::temp_directory_path() / ("zu-samples-bench-" + std::to_string(::getpid()));
        zu::recwriter::RecordingOptions options;
        options.root = root_;
        options.framesPerTake = kFrames;
        options.frameRate = 25.0;
        const auto written = zu::recwriter::WriteRecording(options);
        // The first sample file written is taken as the camera file.
        cameraFile_ = written.sampleFiles.front().string();
        // Total sample bytes written, which the walks report as bytes processed per iteration.
        bytes_ = written.sampleBytes;
    }

    std::filesystem::path root_;
    std::string cameraFile_;
    uint64_t bytes_ = 0;
};

template <class Source>
uint64_t WalkHeaders(Source& source)
{
    uint64_t samples = 0;
    // The end iterator is taken once, not on every comparison of the loop.
    const auto end = source.end();
    for (auto it = source.begin(); it != end; ++it)
    {
        zu::io::SampleHandle handle = it.MakeHandle();
        const auto header = zu::dlvo::UserHeader::Decode(handle.GetUserData());
        benchmark::DoNotOptimize(header.arrivalTime);
        ++samples;
    }
    return samples;
}

// Like WalkHeaders, but each payload is also loaded into a freshly constructed camera.
template <class Source>
uint64_t WalkCameras(Source& source)
{
    uint64_t samples = 0;
    const auto end = source.end();
    for (auto it = source.begin(); it != end; ++it)
    {
        zu::io::SampleHandle handle = it.MakeHandle();
        const auto header = zu::dlvo::UserHeader::Decode(handle.GetUserData());
        const auto [size, data] = handle.GetData();
        zu::utility::geometry::Camera camera;
        zu::srz::LoadArchive(std::span<const uint8_t>(data, size), camera);
        benchmark::DoNotOptimize(header.arrivalTime);
        benchmark::DoNotOptimize(camera.transform.translation[0]);
        ++samples;
    }
    return samples;
}

// The walk is a template argument, so each registration below fixes its walk at compile time and
// every iteration walks the same source.
template <uint64_t (*Walk)(zu::io::StreamSampleSource&)>
void BM_StreamWalk(benchmark::State& state)
{
    const LongRecording& recording = LongRecording::Get();
    const auto source = zu::io::GetInputStream(recording.CameraFile());
    uint64_t samples = 0;
    for (auto _ : state)
    {
        samples += Walk(*source);
    }
    state.SetItemsProcessed(static_cast<int64_t>(samples));
    // Bytes are iterations times the file size, so three walks of the file count three times its
    // bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * recording.Bytes()));
    // Integer division of all samples by iterations: 270,000 samples over 3 iterations gives
    // 90,000, which should equal kFrames.
    state.counters["samples_per_walk"] = static_cast<double>(samples / state.iterations());
}

template <uint64_t (*Walk)(zu::io::MemorySampleSource&)>
void BM_MemoryWalk(benchmark::State& state)
{
    const LongRecording& recording = LongRecording::Get();
    // The whole file is copied into the source's buffer before timing, so the loop measures the
    // walk without file reads.
    zu::io::MemorySampleSource source;
    std::ifstream file(recording.CameraFile(), std::ios::binary);
    source.GetData().assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    uint64_t samples = 0;
    for (auto _ : state)
    {
        samples += Walk(source);
    }
    state.SetItemsProcessed(static_cast<int64_t>(samples));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * recording.Bytes()));
}

// Name replaces the registered name derived from the template argument.
BENCHMARK(BM_StreamWalk<WalkHeaders>)->Name("StreamFile/HeadersOnly")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamWalk<WalkCameras>)->Name("StreamFile/HeadersAndCameras")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryWalk<WalkHeaders>)->Name("MemorySource/HeadersOnly")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryWalk<WalkCameras>)->Name("MemorySource/HeadersAndCameras")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
