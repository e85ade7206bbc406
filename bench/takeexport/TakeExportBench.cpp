// A one-hour take at 25 fps (90,000 camera samples, in memory), retargeted as the driver does, exported to
// USD, Alembic, FBX (generic and Nuke axes) and JSON, each beside the bare walk of the recorded samples with
// the decode of every camera; the
// "x_walk" counter is the export's time over that baseline's, both measured in this run. Then the EXR lens
// maps of 250 frames at 1920 wide on 1, 2 and all threads.
#include "BestOfThree.h"
#include "TestCameras.h"
#include "containers/Builders.h"
#include "export/RetargetCamera.h"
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

// A track of `count` cameras moving along X, one per frame from 10:00:00:00.
struct Track
{
    explicit Track(uint64_t count)
    {
        utility::geometry::Camera camera = optics::testing::MakeTestCamera(12);
        camera.MakeSymmetric();
        for (uint64_t i = 0; i < count; ++i)
        {
            camera.transform.translation[0] = 0.001 * static_cast<double>(i);
            builder.Add(camera, testing::TimecodeAtFrame(kStartFrame + i, 25.0), 25.0,
                        1709622489000 + 40 * static_cast<int64_t>(i));
        }
        recorded = builder.Handles();
        // The outputs get the track as the driver hands it to them: retargeted.
        samples = recorded;
        dlvo::exporter::RetargetCameraSamples(&context, "Camera", samples, retargeted);
        range = time::TimecodeRange(testing::TimecodeAtFrame(kStartFrame, 25.0),
                                    testing::TimecodeAtFrame(kStartFrame + count - 1, 25.0));
    }

    testing::CameraTrackBuilder builder;
    dlvo::take::Context context;
    io::ReplacedPayloadSource retargeted;
    std::vector<io::SampleHandle> recorded;
    std::vector<io::SampleHandle> samples;
    time::TimecodeRange range;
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

void ExportHour(benchmark::State& state, Entry entry, const std::string& preference)
{
    const Track& track = HourTrack();
    const auto preferences = OnlyOutput(preference);
    const std::string base = (Folder() / preference).string();
    const double baseline = BaselineSeconds();
    double total = 0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        entry(track.samples, base, track.range, dlvo::exporter::FrameLabelling{}, preferences.get());
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kHourOfFrames));
    state.counters["x_walk"] = total / static_cast<double>(state.iterations()) / baseline;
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
        dlvo::exporter::exr::ExportLensMapsExr(track.samples, output, track.range,
                                               dlvo::exporter::FrameLabelling{}, preferences.get());
    state.counters["threads"] = static_cast<double>(threads);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kMapFrames), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_WalkAndDecodeHour)->Unit(benchmark::kMillisecond);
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
