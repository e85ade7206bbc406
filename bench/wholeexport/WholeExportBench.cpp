// A one-hour take at 25 fps (90,000 samples) of the recording writer's moving camera, whose lens data change
// every frame, exported through the driver (duplicate removal, retargeting, every camera format: USD,
// Alembic, FBX generic and Nuke, JSON; no EXR) on 8 and on 2 threads, beside the bare baseline in the same
// program: the take's samples found by the same query, and every payload read and decoded into one
// reused camera. Counters: x_walk, the export's wall time over the baseline's; cpu_s, the process's CPU
// seconds of one export (the figure that stays honest on a loaded machine).
#include "BestOfThree.h"
#include "RecordingWriter.h"
#include "api/OutputConfig.h"
#include "api/TakeListing.h"
#include "containers/Builders.h"
#include "export/ExportMediaSourceTracks.h"
#include "export/TrackQuery.h"
#include "geometry/CameraArchives.h"
#include "log/Log.h"
#include "preferences/PreferenceValues.h"
#include "query/ExecuteQuery.h"
#include "query/NodeKinds.h"
#include "query/Schema.h"
#include "srz/LoadArchive.h"
#include "take/Context.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <tbb/global_control.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace
{

using namespace zu;
using Clock = std::chrono::steady_clock;

constexpr uint64_t kHourOfFrames = 3600 * 25;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * t.tv_usec; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Drops every log line while it lives: the export's progress lines are no part of the figures.
class QuietLog final : public log::MessageHandler
{
public:
    void Handle(log::Level, std::string_view, std::string_view) override {}
};

class HourRecording
{
public:
    HourRecording()
        : root_(std::filesystem::temp_directory_path() / ("zu-whole-export-" + std::to_string(::getpid())))
    {
        recwriter::RecordingOptions options;
        options.root = root_ / "recordings";
        options.takeCount = 1;
        options.framesPerTake = kHourOfFrames;
        recwriter::WriteRecording(options);
        std::vector<dlvo::take::Take> takes = dlvo::LoadTakes(dlvo::FindTakeNodes(options.root));
        take_ = takes.at(0);
    }
    ~HourRecording()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    const dlvo::take::Take& Take() const { return take_; }
    std::filesystem::path Recordings() const { return root_ / "recordings"; }
    std::filesystem::path Outputs() const { return root_ / "exports"; }

private:
    std::filesystem::path root_;
    dlvo::take::Take take_;
};

const HourRecording& Recording()
{
    static const HourRecording recording;
    return recording;
}

utility::OwnedPtr<containers::ICompoundObject> EveryCameraFormat()
{
    std::vector<containers::NamedValue> values;
    for (const char* key : {"ExportCameraUSD", "ExportCameraAlembic", "ExportCameraFBX",
                            "ExportCameraFBXNuke", "ExportCameraJSON"})
        values.push_back(dlvo::MakeBoolPreference(key, true));
    for (const char* key : {"ExportLensDistortionMapsEXR", "ExportLensUndistortionMapsEXR"})
        values.push_back(dlvo::MakeBoolPreference(key, false));
    return containers::MakeCompound(values);
}

// The baseline: the camera track's samples by the driver's query, every payload decoded.
double WalkAndDecode(const HourRecording& recording)
{
    dlvo::take::Context context;
    const dlvo::take::MediaSource& source = recording.Take().GetMediaSources().front();
    dlvo::query::DirectoryNode root{std::filesystem::directory_entry(recording.Recordings())};
    const dlvo::query::NodePtr start(dlvo::query::NodePtr(), &root);
    double sum = 0;
    for (const std::string& track : source.GetTracks())
    {
        const dlvo::query::QueryPtr trackQuery =
            dlvo::exporter::MakeTrackQuery(&context, recording.Take(), source, track);
        if (!trackQuery || track == "PointCloud")
            continue;
        const std::list<dlvo::query::NodePtr> results =
            dlvo::query::ExecuteQuery(start, dlvo::query::GetDefaultSchema(), trackQuery->components.begin(),
                                      trackQuery->components.end());
        utility::geometry::Camera camera;
        for (const io::SampleHandle& sample : dlvo::exporter::CollectSampleHandles(results))
        {
            const auto [size, data] = sample.GetData();
            srz::LoadArchive(std::span<const uint8_t>(data, size), camera);
            sum += camera.transform.translation[0];
        }
    }
    return sum;
}

double BaselineSeconds()
{
    static const double seconds =
        bench::BestOfThreeSeconds([] { benchmark::DoNotOptimize(WalkAndDecode(Recording())); });
    return seconds;
}

void BM_WalkAndDecodeHour(benchmark::State& state)
{
    const log::ScopedMessageHandler quiet(std::make_shared<QuietLog>());
    const HourRecording& recording = Recording();
    // The first walks after writing the recording are the slow ones; the baseline's best of three warms up.
    benchmark::DoNotOptimize(BaselineSeconds());
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkAndDecode(recording));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kHourOfFrames));
}

// The export of the hour through the driver on state.range(0) threads.
void BM_ExportHourEveryCameraFormat(benchmark::State& state)
{
    const log::ScopedMessageHandler quiet(std::make_shared<QuietLog>());
    const tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                                    static_cast<std::size_t>(state.range(0)));
    const HourRecording& recording = Recording();
    const double baseline = BaselineSeconds();
    const auto preferences = EveryCameraFormat();
    const dlvo::OutputConfig output((recording.Outputs() / "<track>/<take_name>_####").string(), 4, "take",
                                    {}, recording.Outputs().string());
    double wall = 0;
    double cpu = 0;
    for (auto _ : state)
    {
        dlvo::take::Context context;
        dlvo::query::DirectoryNode root{std::filesystem::directory_entry(recording.Recordings())};
        const double cpuStart = CpuSeconds();
        const auto start = Clock::now();
        for (const dlvo::take::MediaSource& source : recording.Take().GetMediaSources())
            dlvo::exporter::ExportMediaSourceTracks(recording.Take(), source, root, output, preferences.get(),
                                                    0, &context);
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        cpu += CpuSeconds() - cpuStart;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kHourOfFrames));
    state.counters["threads"] = static_cast<double>(state.range(0));
    state.counters["x_walk"] = wall / iterations / baseline;
    state.counters["cpu_s"] = cpu / iterations;
}

BENCHMARK(BM_WalkAndDecodeHour)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportHourEveryCameraFormat)
    ->Arg(8)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
