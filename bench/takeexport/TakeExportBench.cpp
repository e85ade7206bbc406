// A one-hour take at 25 fps (90,000 camera samples, in memory) of the recording writer's moving camera,
// whose lens changes every frame, exported to USD, Alembic, FBX (generic and Nuke axes) and JSON as a user
// waits for it: the retarget the driver runs first, then the one output. Beside it the retarget alone, and
// the bare baseline: the walk of the recorded samples with the decode of every camera, on one thread.
// Counters: x_walk, the timed wall time over the baseline's (its best of three), both measured in this run;
// cpu_s, the process's CPU seconds per iteration, and cpu_x_walk, those over the baseline's seconds (the
// figures that stay honest on a loaded machine or with another number of cores). Then the EXR lens maps of
// 250 frames at 1920 wide on 1, 2 and all threads.
#include "BestOfThree.h"
#include "CameraRig.h"
#include "containers/Builders.h"
#include "export/RetargetCameraTrack.h"
#include "export/StageFormatRegistry.h"
#include "export/outputs/exr/ExportLensMapsExr.h"
#include "export/outputs/fbx/ExportCameraFbx.h"
#include "export/outputs/json/ExportCameraJson.h"
#include "export/outputs/usd/ExportCameraUsd.h"
#include "geometry/CameraArchives.h"
#include "preferences/PreferenceValues.h"
#include "srz/LoadArchive.h"
#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <tbb/global_control.h>
#include <tbb/info.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace zu;
using Clock = std::chrono::steady_clock;

constexpr uint64_t kStartFrame = 10 * 3600 * 25;
constexpr uint64_t kHourOfFrames = 3600 * 25;
constexpr uint64_t kMapFrames = 250;

// The recording writer's lens model (a polynomial lens).
constexpr int32_t kRecordedLensType = 12;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * t.tv_usec; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A track of `count` recorded cameras of the recording writer's rig, one per frame from 10:00:00:00: the
// camera moves and its lens (zoom, focus, iris and the lens model's parameters) changes every frame.
struct Track
{
    explicit Track(uint64_t count)
    {
        const recwriter::CameraRig rig(1, kRecordedLensType);
        for (uint64_t i = 0; i < count; ++i)
        {
            builder.Add(rig.CameraAt(static_cast<double>(i) / 25.0),
                        testing::TimecodeAtFrame(kStartFrame + i, 25.0), 25.0,
                        1709622489000 + 40 * static_cast<int64_t>(i));
        }
        recorded = builder.Handles();
        range = time::TimecodeRange(testing::TimecodeAtFrame(kStartFrame, 25.0),
                                    testing::TimecodeAtFrame(kStartFrame + count - 1, 25.0));
    }

    testing::CameraTrackBuilder builder;
    std::vector<io::SampleHandle> recorded;
    time::TimecodeRange range;
};

// The track as the driver hands it to the outputs: retargeted (the export's default context) into a memory
// source that lives as long as this.
struct RetargetedTrack
{
    explicit RetargetedTrack(const Track& track) : samples(track.recorded)
    {
        const dlvo::take::Context context;
        dlvo::exporter::RetargetCameraSamples(&context, "Camera", samples, source);
    }

    io::ReplacedPayloadSource source;
    std::vector<io::SampleHandle> samples;
};

const Track& HourTrack()
{
    static const Track track(kHourOfFrames);
    return track;
}

testing::TemporaryFolder& Folder()
{
    static testing::TemporaryFolder folder("zu-take-export-bench");
    return folder;
}

// The baseline: every sample's payload read and decoded into a camera.
double WalkAndDecode(const std::vector<io::SampleHandle>& samples)
{
    double sum = 0;
    for (const io::SampleHandle& sample : samples)
    {
        const auto [size, data] = sample.GetData();
        utility::geometry::Camera camera;
        srz::LoadArchive(std::span<const uint8_t>(data, size), camera);
        sum += camera.transform.translation[0];
    }
    return sum;
}

// Seconds of one baseline walk of the hour: the best of three.
double BaselineSeconds()
{
    static const double seconds =
        bench::BestOfThreeSeconds([] { benchmark::DoNotOptimize(WalkAndDecode(HourTrack().recorded)); });
    return seconds;
}

void BM_WalkAndDecodeHour(benchmark::State& state)
{
    // Builds the track and warms up outside the timed loop.
    benchmark::DoNotOptimize(BaselineSeconds());
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkAndDecode(HourTrack().recorded));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kHourOfFrames));
}

// Preferences with only the named camera output on.
utility::OwnedPtr<containers::ICompoundObject> OnlyOutput(const std::string& on)
{
    std::vector<containers::NamedValue> values;
    for (const char* key :
         {"ExportCameraUSD", "ExportCameraAlembic", "ExportCameraFBX", "ExportCameraFBXNuke",
          "ExportCameraJSON", "ExportLensDistortionMapsEXR", "ExportLensUndistortionMapsEXR"})
        values.push_back(dlvo::MakeBoolPreference(key, on == key));
    return containers::MakeCompound(values);
}

using Entry = void (*)(const std::vector<io::SampleHandle>&, const std::string&, const time::TimecodeRange&,
                       const dlvo::exporter::FrameLabelling&, const containers::ICompoundObject*);

// The USD entry with the stage formats the driver hands it.
void ExportCameraStages(const std::vector<io::SampleHandle>& samples, const std::string& base,
                        const time::TimecodeRange& range, const dlvo::exporter::FrameLabelling& labelling,
                        const containers::ICompoundObject* preferences)
{
    dlvo::exporter::usd::ExportCameraUsd(samples, base, range, labelling, preferences,
                                         dlvo::exporter::GetStageFormatRegistry());
}

// Times `work` per iteration; x_walk is its mean wall time over the baseline's.
template <class Work>
void TimeAgainstBaseline(benchmark::State& state, Work&& work)
{
    const double baseline = BaselineSeconds();
    double wall = 0;
    double cpu = 0;
    for (auto _ : state)
    {
        const double cpuStart = CpuSeconds();
        const auto start = Clock::now();
        work();
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        cpu += CpuSeconds() - cpuStart;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kHourOfFrames));
    state.counters["x_walk"] = wall / iterations / baseline;
    state.counters["cpu_s"] = cpu / iterations;
    // The work over the baseline's (which runs on one thread), whatever the cores the export had.
    state.counters["cpu_x_walk"] = cpu / iterations / baseline;
}

void BM_RetargetHour(benchmark::State& state)
{
    const Track& track = HourTrack();
    TimeAgainstBaseline(state, [&] { benchmark::DoNotOptimize(RetargetedTrack(track).samples.size()); });
}

// What a user waits for: the retarget, then the one output.
void ExportHour(benchmark::State& state, Entry entry, const std::string& preference)
{
    const Track& track = HourTrack();
    const auto preferences = OnlyOutput(preference);
    const std::string base = (Folder() / preference).string();
    TimeAgainstBaseline(state,
                        [&]
                        {
                            const RetargetedTrack retargeted(track);
                            entry(retargeted.samples, base, track.range, dlvo::exporter::FrameLabelling{},
                                  preferences.get());
                        });
}

void BM_ExportHourUsd(benchmark::State& state)
{
    ExportHour(state, ExportCameraStages, "ExportCameraUSD");
}
void BM_ExportHourAlembic(benchmark::State& state)
{
    ExportHour(state, ExportCameraStages, "ExportCameraAlembic");
}
void BM_ExportHourFbxGeneric(benchmark::State& state)
{
    ExportHour(state, dlvo::exporter::fbx::ExportCameraFbx, "ExportCameraFBX");
}
void BM_ExportHourFbxNuke(benchmark::State& state)
{
    ExportHour(state, dlvo::exporter::fbx::ExportCameraFbx, "ExportCameraFBXNuke");
}
void BM_ExportHourJson(benchmark::State& state)
{
    ExportHour(state, dlvo::exporter::json::ExportCameraJson, "ExportCameraJSON");
}

// Both lens maps of 250 frames at 1920 wide (overscan 1.2) on state.range(0) threads (0: all).
void BM_LensMaps250Frames(benchmark::State& state)
{
    static const Track track(kMapFrames);
    static const RetargetedTrack retargeted(track);
    const auto threads = state.range(0) ? static_cast<size_t>(state.range(0))
                                        : static_cast<size_t>(tbb::info::default_concurrency());
    const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
    std::vector<containers::NamedValue> values;
    values.push_back(dlvo::MakeBoolPreference("ExportLensDistortionMapsEXR", true));
    values.push_back(dlvo::MakeBoolPreference("ExportLensUndistortionMapsEXR", true));
    const auto preferences = containers::MakeCompound(values);
    const dlvo::OutputConfig output((Folder() / "maps" / "<track>" / "take_####").string(), 4, "take", {},
                                    Folder().Path().string());
    for (auto _ : state)
        dlvo::exporter::exr::ExportLensMapsExr(retargeted.samples, output, track.range,
                                               dlvo::exporter::FrameLabelling{}, preferences.get());
    state.counters["threads"] = static_cast<double>(threads);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kMapFrames), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_WalkAndDecodeHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetargetHour)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportHourUsd)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportHourAlembic)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportHourFbxGeneric)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportHourFbxNuke)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportHourJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LensMaps250Frames)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
