// Per-sample costs of the lens-map export: a wrapper built from a recorded camera sample (with its
// reciprocal fit), and a 1920 x 1080 distortion plus undistortion map pair written as EXR files.
#include "MapBenchmarks.h"
#include "optics/DistortionMapGenerator.h"

#include "CameraRig.h"
#include "io/packets/ZuDataStreamImage.h"
#include "optics/ZuCameraModelWrapper.h"
#include "zu/testing/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using zu::bench::SetMegapixelRate;

using zu::optics::DistortionMapGenerator;

constexpr uint32_t kWidth = 1920;
constexpr uint32_t kHeight = 1080;
// 64 samples taken 0.04 apart span rig times 0.00 to 2.52.
constexpr int kCameraCount = 64;

std::vector<zu::utility::geometry::Camera> RigCameras(int type)
{
    const zu::recwriter::CameraRig rig(7, type);
    std::vector<zu::utility::geometry::Camera> cameras;
    for (int i = 0; i < kCameraCount; ++i)
    {
        cameras.push_back(rig.CameraAt(0.04 * i));
    }
    return cameras;
}

// Argument: distortion type.
void BM_WrapperFromCamera(benchmark::State& state)
{
    const auto cameras = RigCameras(static_cast<int>(state.range(0)));
    // Counts iterations so that the modulo cycles through all 64 samples: iteration 65 goes back
    // to cameras[0], and each wrapper is built from a different sample than the one before it.
    std::size_t next = 0;
    for (auto _ : state)
    {
        auto wrapper = ZuCameraModelWrapper::CreateFromCamera(cameras[next++ % cameras.size()]);
        benchmark::DoNotOptimize(wrapper);
    }
}
// Without UseRealTime this benchmark reports the CPU time of the benchmark thread, unlike the map
// benchmarks below.
BENCHMARK(BM_WrapperFromCamera)->Arg(2)->Arg(5)->Arg(6)->Arg(11)->Arg(12)->Unit(benchmark::kMillisecond);

// Argument: distortion type.
void BM_DistortionMap1080(benchmark::State& state)
{
    // Only the first sample, taken at time 0.0, is used, and the wrapper is built once outside the
    // timing.
    const auto wrapper =
        ZuCameraModelWrapper::CreateFromCamera(RigCameras(static_cast<int>(state.range(0)))[0]);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(DistortionMapGenerator::CreateDistortionMap(*wrapper, kWidth, kHeight, 0));
    }
    SetMegapixelRate(state, double{kWidth} * kHeight);
}
BENCHMARK(BM_DistortionMap1080)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UndistortionMap1080(benchmark::State& state)
{
    const auto wrapper =
        ZuCameraModelWrapper::CreateFromCamera(RigCameras(static_cast<int>(state.range(0)))[0]);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(DistortionMapGenerator::CreateUndistortionMap(*wrapper, kWidth, kHeight, 0));
    }
    SetMegapixelRate(state, double{kWidth} * kHeight);
}
BENCHMARK(BM_UndistortionMap1080)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteMapExr1080(benchmark::State& state)
{
    const auto wrapper = ZuCameraModelWrapper::CreateFromCamera(RigCameras(6)[0]);
    // The map is made once, so each iteration times only the EXR write over the same file.
    const auto map = DistortionMapGenerator::CreateDistortionMap(*wrapper, kWidth, kHeight, 0);
    const zu::testing::TemporaryFolder folder("zu-optics-bench");
    const std::string path = (folder / "map.exr").string();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(DistortionMapGenerator::WriteDistortionMapEXR(
            path, *map, DistortionMapGenerator::StMap, kWidth, kHeight));
    }
    // Reports the size of the written file, read after the loop from the last write; no megapixel
    // rate is set here.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_WriteMapExr1080)->Unit(benchmark::kMillisecond)->UseRealTime();

// One sample of the export: wrapper, both maps, both files. Argument: distortion type.
void BM_MapPairExr1080(benchmark::State& state)
{
    // Unlike the single-map benchmarks, each iteration builds a new wrapper from the next sample.
    // The wrapper build, both maps and both writes are therefore timed together, and the files are
    // overwritten under the same two names each time.
    const auto cameras = RigCameras(static_cast<int>(state.range(0)));
    const zu::testing::TemporaryFolder folder("zu-optics-bench");
    std::size_t next = 0;
    for (auto _ : state)
    {
        const auto wrapper = ZuCameraModelWrapper::CreateFromCamera(cameras[next++ % cameras.size()]);
        const auto distortion = DistortionMapGenerator::CreateDistortionMap(*wrapper, kWidth, kHeight, 0);
        const auto undistortion = DistortionMapGenerator::CreateUndistortionMap(*wrapper, kWidth, kHeight, 0);
        DistortionMapGenerator::WriteDistortionMapEXR((folder / "LensDistortion/frame.exr").string(),
                                                      *distortion, DistortionMapGenerator::StMap, kWidth,
                                                      kHeight);
        DistortionMapGenerator::WriteDistortionMapEXR((folder / "LensUndistortion/frame.exr").string(),
                                                      *undistortion, DistortionMapGenerator::StMap, kWidth,
                                                      kHeight);
    }
}
BENCHMARK(BM_MapPairExr1080)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
