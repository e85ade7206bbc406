// Map throughput of every lens-model family at 1920 x 1080 on one thread, as ratios to OpenCV's
// initUndistortRectifyMap (one-channel float maps, the same output volume) in the same program;
// the distortion-map generator beside the model's own map; the EXR map write beside a bare
// OpenEXR write of the same pixels.
#include "MapBenchmarks.h"
#include "optics/DistortionMapGenerator.h"

#include "CameraRig.h"
#include "ZuAnamorphicLensDistortionDegree4.h"
#include "ZuAnamorphicLensDistortionDegree6.h"
#include "ZuCameraModel.h"
#include "ZuDistortPixelAnamorphicDegree4.h"
#include "ZuDistortPixelAnamorphicDegree6.h"
#include "ZuLensModelCatalogue.h"
#include "ZuOpencvLensDistortion.h"
#include "io/packets/ZuDataStreamImage.h"
#include "optics/ZuCameraModelWrapper.h"
#include "zu/testing/TemporaryFolder.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfOutputFile.h>
#include <benchmark/benchmark.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using zu::bench::SetMegapixelRate;

using zu::optics::DistortionMapGenerator;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Each map is 1920 x 1080 = 2,073,600 pixels, so SetMegapixelRate counts 2.0736 Mpx per iteration:
// at 20 ms per iteration that reports about 103.7 Mpx/s.
constexpr double kPixels = double{kWidth} * kHeight;

// One OpenCV worker while it lives.
class OneOpenCvThread
{
public:
    // The current OpenCV thread count is saved before forcing one worker, so the destructor puts
    // back whatever was set before rather than a default.
    OneOpenCvThread() : previous_(cv::getNumThreads()) { cv::setNumThreads(1); }
    ~OneOpenCvThread() { cv::setNumThreads(previous_); }
    // Copying is deleted so that only one object restores the saved count when it is destroyed.
    OneOpenCvThread(const OneOpenCvThread&) = delete;
    OneOpenCvThread& operator=(const OneOpenCvThread&) = delete;

private:
    int previous_;
};

// Builds the rig's camera at time 0.0 for the given distortion type and wraps it; the generator
// benchmarks take the wrapper itself, while ModelOfType keeps only its model.
std::unique_ptr<ZuCameraModelWrapper> RigWrapper(int type)
{
    const zu::recwriter::CameraRig rig(7, type);
    return ZuCameraModelWrapper::CreateFromCamera(rig.CameraAt(0.0));
}

// A model of a type that recorded samples cannot carry (too many coefficients), built here with a
// mild lens: every coefficient moved a little from its default.
std::shared_ptr<ZuCameraModel> NewModel(int type)
{
    const Eigen::Vector2i size(kWidth, kHeight);
    switch (type)
    {
    case ZuDistortionType::Opencv:
        return std::make_shared<ZuOpencvLensDistortion>(0, 0, size);
    case ZuDistortionType::Anamorphic:
        return std::make_shared<ZuAnamorphicLensDistortionDegree6>(0, 0, size);
    case ZuDistortionType::AnamorphicNew:
        return std::make_shared<ZuAnamorphicLensDistortionDegree4>(0, 0, size);
    case ZuDistortionType::CineLensAnamorphicDegree4:
        return std::make_shared<ZuDistortPixelAnamorphicDegree4>(0, 0, size);
    case ZuDistortionType::CineLensAnamorphicDegree6:
        return std::make_shared<ZuDistortPixelAnamorphicDegree6>(0, 0, size);
    default:
        std::abort();
    }
}

// Starts from the type's default parameters and overwrites the first four. Each later entry is
// then shifted by an amount that shrinks with its index and alternates in sign: index 4 gets
// -0.006, index 5 gets +0.002 (0.004 / 2), index 6 gets -0.002 (-0.006 / 3).
std::shared_ptr<ZuCameraModel> HandMadeModel(int type)
{
    auto model = NewModel(type);
    std::vector<double> parameters = model->GetDistortParameters();
    parameters[0] = 0.9;
    parameters[1] = 1.6;
    parameters[2] = 0.49;
    parameters[3] = 0.51;
    for (std::size_t k = 4; k < parameters.size(); ++k)
    {
        parameters[k] += (k % 2 == 0 ? -0.006 : 0.004) / static_cast<double>(k - 3);
    }
    // The reciprocal is computed only after the edited parameters are in place, and Refresh comes
    // last: the same order that the Brown benchmark's MakeModel uses.
    model->SetDistortParameters(parameters);
    model->ComputeReciprocal();
    model->Refresh();
    return model;
}

// The five types listed get the hand-made lens and every other type value gets the rig's lens, so
// the 0 to 12 sweep below draws on both sources.
std::shared_ptr<ZuCameraModel> ModelOfType(int type)
{
    switch (type)
    {
    case ZuDistortionType::Opencv:
    case ZuDistortionType::Anamorphic:
    case ZuDistortionType::AnamorphicNew:
    case ZuDistortionType::CineLensAnamorphicDegree4:
    case ZuDistortionType::CineLensAnamorphicDegree6:
        return HandMadeModel(type);
    default:
        return RigWrapper(type)->GetModel();
    }
}

// Argument: distortion type.
void BM_ModelDistortionMap(benchmark::State& state)
{
    const OneOpenCvThread threads;
    // The model is built outside the loop, so neither its construction nor its reciprocal
    // computation is timed.
    const std::shared_ptr<ZuCameraModel> model = ModelOfType(static_cast<int>(state.range(0)));
    // The vector outlives the loop, so later iterations can write into storage already sized by
    // the first; the Fresh variants below allocate on every iteration instead.
    std::vector<float> map;
    for (auto _ : state)
    {
        model->GetDistortionMap(map, Eigen::Vector2i(kWidth, kHeight));
        // Passing the data pointer keeps the map observable, so the call cannot be dropped as
        // unused.
        benchmark::DoNotOptimize(map.data());
    }
    SetMegapixelRate(state, kPixels);
}
// DenseRange(0, 12) registers one run for each argument from 0 through 12, 13 runs in all.
// UseRealTime reports wall time, which also counts work done off the benchmark thread.
BENCHMARK(BM_ModelDistortionMap)->DenseRange(0, 12)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ModelUndistortionMap(benchmark::State& state)
{
    const std::shared_ptr<ZuCameraModel> model = ModelOfType(static_cast<int>(state.range(0)));
    std::vector<float> map;
    for (auto _ : state)
    {
        model->GetUndistortionMap(map, Eigen::Vector2i(kWidth, kHeight));
        benchmark::DoNotOptimize(map.data());
    }
    SetMegapixelRate(state, kPixels);
}
BENCHMARK(BM_ModelUndistortionMap)->DenseRange(0, 12)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline. Argument: coefficient count (5 = Brown form, 8 = rational form).
void BM_OpenCvInitUndistortRectifyMap(benchmark::State& state)
{
    const OneOpenCvThread threads;
    // fx = 0.9 x 1920 = 1728 px and fy = 1.6 x 1080 = 1728 px, so the pixels are square; the
    // principal point is the image centre (960, 540).
    const cv::Matx33d camera(0.9 * kWidth, 0.0, 0.5 * kWidth, 0.0, 1.6 * kHeight, 0.5 * kHeight, 0.0, 0.0,
                             1.0);
    std::vector<double> coefficients{-0.15, 0.02, 0.001, -0.001, 0.003, 0.01, 0.002, 0.0005};
    // resize keeps the first five values for argument 5 and all eight for argument 8, so both
    // forms share the same first five coefficients.
    coefficients.resize(static_cast<std::size_t>(state.range(0)));
    cv::Mat map1;
    cv::Mat map2;
    // The maps are made once before the timed runs, so that they time the maps and not the first faults
    // of their memory, as the model's runs reuse theirs.
    cv::initUndistortRectifyMap(camera, coefficients, cv::noArray(), camera, cv::Size(kWidth, kHeight),
                                CV_32FC1, map1, map2);
    for (auto _ : state)
    {
        // Passing the same matrix as the new camera matrix keeps the output in the input's
        // intrinsics; CV_32FC1 yields two single-channel float maps, x in map1 and y in map2.
        cv::initUndistortRectifyMap(camera, coefficients, cv::noArray(), camera, cv::Size(kWidth, kHeight),
                                    CV_32FC1, map1, map2);
        benchmark::DoNotOptimize(map1.data);
        benchmark::DoNotOptimize(map2.data);
    }
    SetMegapixelRate(state, kPixels);
}
BENCHMARK(BM_OpenCvInitUndistortRectifyMap)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline of the generator: the model's own map into fresh storage, as a new map image needs.
void BM_ModelDistortionMapFresh(benchmark::State& state)
{
    const OneOpenCvThread threads;
    const std::shared_ptr<ZuCameraModel> model = ModelOfType(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        // Declared inside the loop, so every iteration allocates the map anew and frees it at the
        // end; the allocation and first touch of the memory are therefore timed.
        std::vector<float> map;
        model->GetDistortionMap(map, Eigen::Vector2i(kWidth, kHeight));
        benchmark::DoNotOptimize(map.data());
    }
    SetMegapixelRate(state, kPixels);
}
// Types 2, 6 and 12 are the ones the generator benchmarks below use, so each fresh run pairs with
// a generator run of the same type.
BENCHMARK(BM_ModelDistortionMapFresh)->Arg(2)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ModelUndistortionMapFresh(benchmark::State& state)
{
    const std::shared_ptr<ZuCameraModel> model = ModelOfType(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        std::vector<float> map;
        model->GetUndistortionMap(map, Eigen::Vector2i(kWidth, kHeight));
        benchmark::DoNotOptimize(map.data());
    }
    SetMegapixelRate(state, kPixels);
}
BENCHMARK(BM_ModelUndistortionMapFresh)
    ->Arg(2)
    ->Arg(6)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The generator's map on one OpenCV thread. Argument: distortion type.
void BM_GeneratorDistortionMap(benchmark::State& state)
{
    const OneOpenCvThread threads;
    // The wrapper is built once outside the loop. Each iteration times CreateDistortionMap
    // together with the creation of the map object it returns, which is dropped at the end of the
    // statement.
    const auto wrapper = RigWrapper(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(DistortionMapGenerator::CreateDistortionMap(*wrapper, kWidth, kHeight, 0));
    }
    SetMegapixelRate(state, kPixels);
}
BENCHMARK(BM_GeneratorDistortionMap)->Arg(2)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GeneratorUndistortionMap(benchmark::State& state)
{
    // No OneOpenCvThread is set here, so OpenCV keeps whatever thread count is current.
    const auto wrapper = RigWrapper(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(DistortionMapGenerator::CreateUndistortionMap(*wrapper, kWidth, kHeight, 0));
    }
    SetMegapixelRate(state, kPixels);
}
BENCHMARK(BM_GeneratorUndistortionMap)->Arg(2)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GeneratorWriteMapExr(benchmark::State& state)
{
    const auto wrapper = RigWrapper(6);
    // The map is made once before the loop, so only the write is timed; every iteration overwrites
    // the same file in a folder that is removed when the benchmark returns.
    const auto map = DistortionMapGenerator::CreateDistortionMap(*wrapper, kWidth, kHeight, 0);
    const zu::testing::TemporaryFolder folder("zu-lens-maps-bench");
    const std::string path = (folder / "map.exr").string();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(DistortionMapGenerator::WriteDistortionMapEXR(
            path, *map, DistortionMapGenerator::StMap, kWidth, kHeight));
    }
    SetMegapixelRate(state, kPixels);
}
BENCHMARK(BM_GeneratorWriteMapExr)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the same two channels, header and compression straight through OpenEXR.
void BM_BareOpenExrWrite(benchmark::State& state)
{
    // Same rig type and map as BM_GeneratorWriteMapExr, so both benchmarks write identical pixels.
    const auto wrapper = RigWrapper(6);
    const auto map = DistortionMapGenerator::CreateDistortionMap(*wrapper, kWidth, kHeight, 0);
    std::vector<float> red;
    std::vector<float> green;
    // The StMap channels are extracted once, outside the timing, so the loop times only OpenEXR's
    // own work.
    DistortionMapGenerator::GetPixelsFromDistortionPacket(*map, DistortionMapGenerator::StMap, red, green);
    const zu::testing::TemporaryFolder folder("zu-lens-maps-bench");
    const std::string path = (folder / "map.exr").string();
    for (auto _ : state)
    {
        // Header, file and frame buffer are rebuilt on every iteration; the file is closed when it
        // is destroyed at the end of the iteration, so the close is timed too.
        Imf::Header header(kWidth, kHeight);
        header.compression() = Imf::ZIP_COMPRESSION;
        header.channels().insert("R", Imf::Channel(Imf::FLOAT));
        header.channels().insert("G", Imf::Channel(Imf::FLOAT));
        Imf::OutputFile file(path.c_str(), header);
        Imf::FrameBuffer buffer;
        // Each slice steps sizeof(float) = 4 bytes per pixel and 4 x 1920 = 7680 bytes per row,
        // which matches the packed row-major vectors.
        buffer.insert("R", Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(red.data()), sizeof(float),
                                      sizeof(float) * kWidth));
        buffer.insert("G", Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(green.data()), sizeof(float),
                                      sizeof(float) * kWidth));
        file.setFrameBuffer(buffer);
        // Writes all 1080 rows in one call.
        file.writePixels(kHeight);
    }
    SetMegapixelRate(state, kPixels);
}
BENCHMARK(BM_BareOpenExrWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Supplies main, which parses the benchmark flags and runs every benchmark registered above.
BENCHMARK_MAIN();
