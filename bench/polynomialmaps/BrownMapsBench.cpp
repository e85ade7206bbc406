// Map throughput of the Brown model at 1920 x 1080 in megapixels per second,
// beside OpenCV's initUndistortRectifyMap for the same coefficients as the
// reference. The distortion map runs its rows on OpenCV's workers (argument:
// worker count, 1 = serial); the undistortion map is serial by design.
#include "MapBenchmarks.h"
#include "ZuSimpleBrownModelLensDistortion.h"

#include <benchmark/benchmark.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>

#include <vector>

namespace
{

using zu::bench::OpenCvThreads;
using zu::bench::SetMegapixelRate;

const Eigen::Vector2i kSize(1920, 1080);
constexpr double kPixels = 1920.0 * 1080.0;
constexpr double kFocalX = 0.9;
constexpr double kFocalY = 0.9 * 1920.0 / 1080.0;
// K1, K2, K3, P1, P2: about 66 px of displacement at the corners.
constexpr double kK1 = -0.15, kK2 = 0.02, kK3 = 0.0, kP1 = 0.001, kP2 = -0.001;

ZuSimpleBrownModelLensDistortion MakeModel()
{
    ZuSimpleBrownModelLensDistortion model(0, 0, kSize);
    model.SetDistortParameters({kFocalX, kFocalY, 0.5, 0.5, kK1, kK2, kK3, kP1, kP2, 0.0});
    model.ComputeReciprocal();
    model.Refresh();
    return model;
}

void BM_BrownDistortionMap(benchmark::State& state)
{
    const OpenCvThreads threads(static_cast<int>(state.range(0)));
    const ZuSimpleBrownModelLensDistortion model = MakeModel();
    std::vector<float> map;
    for (auto _ : state)
    {
        model.GetDistortionMap(map, kSize);
        benchmark::DoNotOptimize(map.data());
    }
    SetMegapixelRate(state, kPixels);
}
BENCHMARK(BM_BrownDistortionMap)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BrownUndistortionMap(benchmark::State& state)
{
    const ZuSimpleBrownModelLensDistortion model = MakeModel();
    std::vector<float> map;
    for (auto _ : state)
    {
        model.GetUndistortionMap(map, kSize);
        benchmark::DoNotOptimize(map.data());
    }
    SetMegapixelRate(state, kPixels);
}
BENCHMARK(BM_BrownUndistortionMap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the same lens in OpenCV's coefficient order (k1, k2, p1, p2, k3).
void BM_OpenCvInitUndistortRectifyMap(benchmark::State& state)
{
    const OpenCvThreads threads(static_cast<int>(state.range(0)));
    const cv::Matx33d camera(kFocalX * kSize.x(), 0.0, 0.5 * kSize.x(), 0.0, kFocalY * kSize.y(),
                             0.5 * kSize.y(), 0.0, 0.0, 1.0);
    const std::vector<double> coefficients{kK1, kK2, kP1, kP2, kK3};
    cv::Mat map1;
    cv::Mat map2;
    for (auto _ : state)
    {
        cv::initUndistortRectifyMap(camera, coefficients, cv::noArray(), camera,
                                    cv::Size(kSize.x(), kSize.y()), CV_32FC2, map1, map2);
        benchmark::DoNotOptimize(map1.data);
    }
    SetMegapixelRate(state, kPixels);
}
BENCHMARK(BM_OpenCvInitUndistortRectifyMap)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
