// The EXR lens maps of a 1920 x 1080 frame with overscan 1.2 (1920 x 1080 distortion, 2304 x 1296
// undistortion). The export's write of the two maps is compared with a bare OpenEXR ZIP write of the same
// values in the same run; the whole per-frame work of the view (decode, model, maps, files) is measured
// as frames per second on 1, 2 and all threads.
#include "export/outputs/exr/DistortionMapEXRViewWithOverscan.h"

#include "zu/testing/LensCamera.h"
#include "zu/testing/TemporaryFolder.h"

#include "geometry/CameraArchives.h"
#include "io/packets/ZuDataStreamImage.h"
#include "optics/DistortionMapGenerator.h"
#include "optics/ZuCameraModelWrapper.h"
#include "srz/SaveArchive.h"

#include <ImfChannelList.h>
#include <ImfCompression.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfOutputFile.h>
#include <ImfThreading.h>
#include <benchmark/benchmark.h>
#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using zu::optics::DistortionMapGenerator;
using View = zu::dlvo::exporter::exr::DistortionMapEXRViewWithOverscan;

constexpr int32_t kImageWidth = 1920;
constexpr double kOverscan = 1.2;
constexpr int kFramesPerIteration = 8;

// A 16:9 camera with a mild SimpleBrownModel lens whose frustum agrees with its record.
zu::utility::geometry::Camera MakeCamera()
{
    return zu::testing::MakeLensCamera(6, {-0.05, 0.01});
}

const std::filesystem::path& Folder()
{
    static const zu::testing::TemporaryFolder folder("zu-lensmap-bench");
    return folder.Path();
}

std::unique_ptr<View> MakeView(const std::string& subfolder)
{
    zu::dlvo::OutputConfig config((Folder() / subfolder / "<track>" / "take_####").string(), 4, "take", {},
                                  Folder().string());
    return std::make_unique<View>(kImageWidth, 1.0, std::move(config), true, true, zu::time::TimecodeRange{},
                                  false, 1, kOverscan);
}

// The two maps of the frame as the view makes them.
struct FrameMaps
{
    DistortionMapGenerator::MapPointer distortion;
    DistortionMapGenerator::MapPointer undistortion;
    View::MapSizes sizes;
};

const FrameMaps& Maps()
{
    static const FrameMaps maps = []
    {
        const auto camera = MakeCamera();
        auto wrapper = ZuCameraModelWrapper::CreateFromCamera(camera);
        const auto& o = camera.optical;
        wrapper->SetDistortionMapWindow({kOverscan * o.left, kOverscan * o.top},
                                        {kOverscan * o.right, kOverscan * o.bottom});
        FrameMaps result;
        result.sizes = View::ComputeMapSizes({kImageWidth, 1.0, kOverscan}, o.GetAspectRatio());
        result.distortion = DistortionMapGenerator::CreateDistortionMap(
            *wrapper, result.sizes.distortion.width, result.sizes.distortion.height, 0);
        result.undistortion = DistortionMapGenerator::CreateUndistortionMap(
            *wrapper, result.sizes.undistortion.width, result.sizes.undistortion.height, 0);
        return result;
    }();
    return maps;
}

void SetFrameRate(benchmark::State& state, double framesPerIteration)
{
    state.counters["frames/s"] =
        benchmark::Counter(framesPerIteration, benchmark::Counter::kIsIterationInvariantRate);
}

// Baseline: the same "R" and "G" values (already in texture coordinates) written by OpenEXR with ZIP.
void WriteBare(const std::string& path, const std::vector<float>& red, const std::vector<float>& green,
               int width, int height)
{
    Imf::Header header(width, height, 1.0F, Imath::V2f(0.0F, 0.0F), 1.0F, Imf::INCREASING_Y,
                       Imf::ZIP_COMPRESSION);
    header.channels().insert("R", Imf::Channel(Imf::FLOAT));
    header.channels().insert("G", Imf::Channel(Imf::FLOAT));
    Imf::OutputFile file(path.c_str(), header, Imf::globalThreadCount());
    Imf::FrameBuffer frameBuffer;
    const std::size_t row = sizeof(float) * static_cast<std::size_t>(width);
    frameBuffer.insert("R", Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(const_cast<float*>(red.data())),
                                       sizeof(float), row));
    frameBuffer.insert("G", Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(const_cast<float*>(green.data())),
                                       sizeof(float), row));
    file.setFrameBuffer(frameBuffer);
    file.writePixels(height);
}

void BM_BareZipWriteOfBothMaps(benchmark::State& state)
{
    const FrameMaps& maps = Maps();
    struct Channels
    {
        std::vector<float> red;
        std::vector<float> green;
        int width;
        int height;
    };
    std::vector<Channels> channels;
    for (const auto* map : {maps.distortion.get(), maps.undistortion.get()})
    {
        Channels c{{}, {}, static_cast<int>(map->GetWidth()), static_cast<int>(map->GetHeight())};
        DistortionMapGenerator::GetPixelsFromDistortionPacket(*map, DistortionMapGenerator::StMap, c.red,
                                                              c.green);
        channels.push_back(std::move(c));
    }
    const std::string paths[] = {(Folder() / "bare_distortion.exr").string(),
                                 (Folder() / "bare_undistortion.exr").string()};
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < channels.size(); ++i)
        {
            WriteBare(paths[i], channels[i].red, channels[i].green, channels[i].width, channels[i].height);
        }
    }
    SetFrameRate(state, 1.0);
}
BENCHMARK(BM_BareZipWriteOfBothMaps)->UseRealTime()->Unit(benchmark::kMillisecond);

// What the view does with the two maps once the model has made them: texture coordinates, header and
// folder checks, the ZIP write under a temporary name and the rename.
void BM_ExportWriteOfBothMaps(benchmark::State& state)
{
    const FrameMaps& maps = Maps();
    const std::string distortionPath = (Folder() / "export" / "LensDistortion" / "take_0001.exr").string();
    const std::string undistortionPath =
        (Folder() / "export" / "LensUndistortion" / "take_0001.exr").string();
    for (auto _ : state)
    {
        DistortionMapGenerator::WriteDistortionMapEXR(
            distortionPath, *maps.distortion, DistortionMapGenerator::StMap, maps.sizes.distortion.width,
            maps.sizes.distortion.height);
        DistortionMapGenerator::WriteDistortionMapEXR(
            undistortionPath, *maps.undistortion, DistortionMapGenerator::StMap,
            maps.sizes.undistortion.width, maps.sizes.undistortion.height);
    }
    SetFrameRate(state, 1.0);
}
BENCHMARK(BM_ExportWriteOfBothMaps)->UseRealTime()->Unit(benchmark::kMillisecond);

// The whole per-frame work of the view on the export's parallel loop. Argument: thread count (0 = all).
void BM_MapExportFrames(benchmark::State& state)
{
    const int threads =
        state.range(0) == 0 ? tbb::info::default_concurrency() : static_cast<int>(state.range(0));
    const tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                                    static_cast<std::size_t>(threads));
    const auto view = MakeView("frames" + std::to_string(threads));
    std::vector<uint8_t> payload;
    zu::srz::SaveArchive(payload, MakeCamera());
    for (auto _ : state)
    {
        tbb::parallel_for(tbb::blocked_range<int>(0, kFramesPerIteration, 1),
                          [&](const tbb::blocked_range<int>& range)
                          {
                              for (int i = range.begin(); i != range.end(); ++i)
                              {
                                  view->Process(payload, static_cast<uint64_t>(i + 1));
                              }
                          });
    }
    state.counters["threads"] = threads;
    SetFrameRate(state, kFramesPerIteration);
}
BENCHMARK(BM_MapExportFrames)->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
