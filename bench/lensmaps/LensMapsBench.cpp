// Map throughput in megapixels per second. The distortion map runs its rows
// on OpenCV's workers; the undistortion map is serial by design, so its
// parallel figure is the per-frame parallelism of the lens-map export, one
// model copy per frame.
#include "ZuFovCamera.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

#include <memory>
#include <vector>

namespace
{

const Eigen::Vector2i kSize(1920, 1080);
constexpr double kPixels = 1920.0 * 1080.0;
constexpr int kFrames = 16;

ZuFovCamera MakeModel()
{
    ZuFovCamera model(0, 0, kSize);
    model.SetDistortParameters({0.9, 0.9 * 1920.0 / 1080.0, 0.5, 0.5, 0.5, 0.0});
    model.Refresh();
    return model;
}

void SetMegapixelRate(benchmark::State& state, double pixelsPerIteration)
{
    state.counters["Mpx/s"] =
        benchmark::Counter(pixelsPerIteration * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

// Argument: OpenCV worker count (1 = serial).
void BM_FovDistortionMap(benchmark::State& state)
{
    const int previous = cv::getNumThreads();
    cv::setNumThreads(static_cast<int>(state.range(0)));
    const ZuFovCamera model = MakeModel();
    std::vector<float> map;
    model.GetDistortionMap(map, kSize);
    for (auto _ : state)
    {
        model.GetDistortionMap(map, kSize);
        benchmark::DoNotOptimize(map.data());
    }
    cv::setNumThreads(previous);
    SetMegapixelRate(state, kPixels);
}
BENCHMARK(BM_FovDistortionMap)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FovUndistortionMap(benchmark::State& state)
{
    const ZuFovCamera model = MakeModel();
    std::vector<float> map;
    model.GetUndistortionMap(map, kSize);
    for (auto _ : state)
    {
        model.GetUndistortionMap(map, kSize);
        benchmark::DoNotOptimize(map.data());
    }
    SetMegapixelRate(state, kPixels);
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
