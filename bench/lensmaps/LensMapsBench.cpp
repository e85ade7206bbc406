// Map throughput in megapixels per second. The distortion map runs its rows
// on OpenCV's workers; the undistortion map is serial by design, so its
// parallel figure is the per-frame parallelism of the lens-map export, one
// model copy per frame. The one-thread maps also report their time over that
// of OpenCV's initUndistortRectifyMap for the same camera on one thread,
// measured alongside ("x_opencv"); the ratio is the measure.
#include "MapBenchmarks.h"
#include "ZuFovCamera.h"

#include <benchmark/benchmark.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

#include <chrono>
#include <memory>
#include <vector>

namespace
{

using zu::bench::OpenCvThreads;
using zu::bench::SetMegapixelRate;

const Eigen::Vector2i kSize(1920, 1080);
constexpr double kPixels = 1920.0 * 1080.0;
constexpr int kFrames = 16;
constexpr double kFocalX = 0.9;
constexpr double kFocalY = 0.9 * 1920.0 / 1080.0;
using Clock = std::chrono::steady_clock;

ZuFovCamera MakeModel()
{
    ZuFovCamera model(0, 0, kSize);
    model.SetDistortParameters({kFocalX, kFocalY, 0.5, 0.5, 0.5, 0.0});
    model.Refresh();
    return model;
}

// OpenCV's map of the same camera with a Brown lens (k1, k2, p1, p2, k3), two-channel floats like the
// model's maps, into maps kept across runs.
class OpenCvMap
{
public:
    void Compute()
    {
        const cv::Matx33d camera(kFocalX * kSize.x(), 0.0, 0.5 * kSize.x(), 0.0, kFocalY * kSize.y(),
                                 0.5 * kSize.y(), 0.0, 0.0, 1.0);
        const std::vector<double> coefficients{-0.15, 0.02, 0.001, -0.001, 0.003};
        cv::initUndistortRectifyMap(camera, coefficients, cv::noArray(), camera,
                                    cv::Size(kSize.x(), kSize.y()), CV_32FC2, map1_, map2_);
        benchmark::DoNotOptimize(map1_.data);
    }

private:
    cv::Mat map1_;
    cv::Mat map2_;
};

template <class Run>
double Seconds(const Run& run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs map() per iteration, reporting its rate and, where asked, its time over OpenCV's: then every
// timed map is followed by an OpenCV map on one thread, timed apart and left out of the benchmark's
// time, so that both see the same load of a shared machine.
template <class Map>
void RunMaps(benchmark::State& state, const Map& map, bool overOpenCv)
{
    OpenCvMap baseline;
    map(); // first touch of the memory stays out of the timing
    if (overOpenCv)
    {
        baseline.Compute();
    }
    double seconds = 0.0;
    double baselineSeconds = 0.0;
    for (auto _ : state)
    {
        seconds += Seconds(map);
        if (overOpenCv)
        {
            state.PauseTiming();
            baselineSeconds += Seconds([&] { baseline.Compute(); });
            state.ResumeTiming();
        }
    }
    SetMegapixelRate(state, kPixels);
    if (overOpenCv)
    {
        state.counters["x_opencv"] = seconds / baselineSeconds;
    }
}

// The baseline on its own, for its rate. Argument: OpenCV worker count.
void BM_OpenCvInitUndistortRectifyMap(benchmark::State& state)
{
    const OpenCvThreads threads(static_cast<int>(state.range(0)));
    OpenCvMap map;
    RunMaps(
        state, [&] { map.Compute(); }, false);
}
BENCHMARK(BM_OpenCvInitUndistortRectifyMap)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Argument: OpenCV worker count (1 = serial).
void BM_FovDistortionMap(benchmark::State& state)
{
    const OpenCvThreads threads(static_cast<int>(state.range(0)));
    const ZuFovCamera model = MakeModel();
    std::vector<float> map;
    RunMaps(
        state,
        [&]
        {
            model.GetDistortionMap(map, kSize);
            benchmark::DoNotOptimize(map.data());
        },
        state.range(0) == 1);
}
BENCHMARK(BM_FovDistortionMap)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FovUndistortionMap(benchmark::State& state)
{
    const OpenCvThreads threads(1); // for the OpenCV map only: this map is serial
    const ZuFovCamera model = MakeModel();
    std::vector<float> map;
    RunMaps(
        state,
        [&]
        {
            model.GetUndistortionMap(map, kSize);
            benchmark::DoNotOptimize(map.data());
        },
        true);
}
BENCHMARK(BM_FovUndistortionMap)->UseRealTime()->Unit(benchmark::kMillisecond);

// Argument: TBB worker count; kFrames maps per iteration, one model copy each.
void BM_FovUndistortionMapFrames(benchmark::State& state)
{
    const tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                                    static_cast<std::size_t>(state.range(0)));
    const ZuFovCamera model = MakeModel();
    std::vector<std::shared_ptr<ZuCameraModel>> copies;
    std::vector<std::vector<float>> maps(kFrames);
    for (int i = 0; i < kFrames; ++i)
    {
        copies.push_back(model.Clone());
        copies.back()->GetUndistortionMap(maps[i],
                                          kSize); // first touch of the memory stays out of the timing
    }
    for (auto _ : state)
    {
        tbb::parallel_for(0, kFrames, [&](int i) { copies[i]->GetUndistortionMap(maps[i], kSize); });
        benchmark::DoNotOptimize(maps.data());
    }
    SetMegapixelRate(state, kPixels * kFrames);
}
BENCHMARK(BM_FovUndistortionMapFrames)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
