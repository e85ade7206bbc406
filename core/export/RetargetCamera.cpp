#include "export/RetargetCamera.h"

#include "export/CameraRetargetView.h"
#include "export/DecodeCamera.h"
#include "export/ExportErrors.h"
#include "export/TrackQuery.h"
#include "export/WorkerOutputCapture.h"
#include "log/Log.h"
#include "optics/ZuCameraModelWrapper.h"
#include "take/Context.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <optional>
#include <stdexcept>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

namespace zu::dlvo::exporter
{
namespace
{

using take::RetargetMode;

bool IsRetargetingMode(uint8_t mode)
{
    return mode == static_cast<uint8_t>(RetargetMode::ContextValues) ||
           mode == static_cast<uint8_t>(RetargetMode::FirstSampleArea) ||
           mode == static_cast<uint8_t>(RetargetMode::SecondSampleArea);
}

struct SensorTarget
{
    Eigen::Vector2d sizeMm;
    Eigen::Vector2d offsetMm;
};

SensorTarget TargetOfMode(const utility::geometry::Camera& camera, uint8_t mode,
                          const Eigen::Vector2d& sensorSizeMm, const Eigen::Vector2d& filmOffsetMm)
{
    const auto& optical = camera.optical;
    if (mode == static_cast<uint8_t>(RetargetMode::FirstSampleArea))
    {
        return {{optical.retargetSensorSizeA[0], optical.retargetSensorSizeA[1]},
                {optical.retargetFilmOffsetA[0], optical.retargetFilmOffsetA[1]}};
    }
    if (mode == static_cast<uint8_t>(RetargetMode::SecondSampleArea))
    {
        return {{optical.retargetSensorSizeB[0], optical.retargetSensorSizeB[1]},
                {optical.retargetFilmOffsetB[0], optical.retargetFilmOffsetB[1]}};
    }
    return {sensorSizeMm, filmOffsetMm};
}

using WrapperFactory = std::unique_ptr<ZuCameraModelWrapper> (*)(const utility::geometry::Camera&);

std::optional<utility::geometry::Camera> RetargetWith(WrapperFactory create,
                                                      const utility::geometry::Camera& camera, uint8_t mode,
                                                      const Eigen::Vector2d& sensorSizeMm,
                                                      const Eigen::Vector2d& filmOffsetMm)
{
    const std::unique_ptr<ZuCameraModelWrapper> wrapper = create(camera);
    if (!wrapper)
    {
        log::Log(log::Level::Error, "ZuCameraRetargetView",
                 "Failed to create camera model from camera, cannot continue retargeting.");
        return std::nullopt;
    }
    const SensorTarget target = TargetOfMode(camera, mode, sensorSizeMm, filmOffsetMm);
    const Eigen::Vector2i& resolution = camera.modelParams.resolution;
    wrapper->UpdateSensorSizeOffsetResolution(target.sizeMm, target.offsetMm, resolution.x(), resolution.y());
    return wrapper->ToCamera();
}

// MakeSymmetric replaces the frustum (the only value of the camera that the undistortion side gives)
// when the camera has a sensor and a positive focal length; otherwise it keeps the frustum or measures
// the focal length on it.
bool FrustumIsReplaced(const utility::geometry::Camera& camera)
{
    const double width = camera.optical.sensorSizeInMM[0];
    return width > 0.0 && camera.optical.sensorSizeInMM[1] > 0.0 &&
           width * camera.modelParams.parameters[0] > 0.0;
}

} // namespace

std::optional<utility::geometry::Camera> RetargetCamera(const utility::geometry::Camera& camera, uint8_t mode,
                                                        const Eigen::Vector2d& sensorSizeMm,
                                                        const Eigen::Vector2d& filmOffsetMm)
{
    return RetargetWith(ZuCameraModelWrapper::CreateFromCamera, camera, mode, sensorSizeMm, filmOffsetMm);
}

std::optional<utility::geometry::Camera> RetargetCameraForMode(const utility::geometry::Camera& camera,
                                                               uint8_t mode,
                                                               const Eigen::Vector2d& sensorSizeMm,
                                                               const Eigen::Vector2d& filmOffsetMm)
{
    if (!IsRetargetingMode(mode))
    {
        return std::nullopt;
    }
    return RetargetCamera(camera, mode, sensorSizeMm, filmOffsetMm);
}

// The reciprocal fit is most of a retarget's cost, and none of its results survive MakeSymmetric: the
// retarget runs without it, and again with it only for a camera whose frustum MakeSymmetric keeps.
utility::geometry::Camera RetargetAndMakeSymmetric(const utility::geometry::Camera& camera, uint8_t mode,
                                                   const Eigen::Vector2d& sensorSizeMm,
                                                   const Eigen::Vector2d& filmOffsetMm)
{
    std::optional<utility::geometry::Camera> retargeted;
    if (IsRetargetingMode(mode))
    {
        retargeted = RetargetWith(ZuCameraModelWrapper::CreateFromCameraDistortionOnly, camera, mode,
                                  sensorSizeMm, filmOffsetMm);
        if (retargeted && !FrustumIsReplaced(*retargeted))
        {
            retargeted = RetargetCamera(camera, mode, sensorSizeMm, filmOffsetMm);
        }
    }
    utility::geometry::Camera result = retargeted.value_or(camera);
    result.MakeSymmetric();
    return result;
}

namespace
{

// Samples retargeted at once on TBB's workers, then added in their order.
constexpr std::size_t kBatchSize = 256;

// Bytes of room per sample beyond the first one's: a text payload among compact ones.
constexpr std::size_t kPayloadSlack = 64;

struct RetargetedSample
{
    std::optional<utility::geometry::Camera> camera;
    WorkerOutput output;
};

// At the first sample, room for the whole track at that sample's size and a little more: a block that
// doubles on a long track would hold up to twice the bytes, and both copies while it moves them.
void ReserveForTrack(io::ReplacedPayloadSource& target, std::size_t firstPayloadSize, std::size_t count)
{
    if (target.GetCount() == 1)
    {
        target.Reserve(count, (firstPayloadSize + kPayloadSlack) * count);
    }
}

void AddRetargeted(io::ReplacedPayloadSource& target, const io::SampleHandle& original,
                   const utility::geometry::Camera& camera, std::size_t count)
{
    std::vector<uint8_t>& block = target.PayloadBlock();
    const std::size_t start = block.size();
    AppendCameraPayload(camera, block);
    target.AddAppended(original);
    ReserveForTrack(target, block.size() - start, count);
}

} // namespace

void RetargetIntoSource(const take::Context& context, const std::vector<io::SampleHandle>& input,
                        std::vector<io::SampleHandle>& output, io::ReplacedPayloadSource& target)
{
    ZuCameraRetargetView view({context.GetRetargetSensorWidth(), context.GetRetargetSensorHeight()},
                              {context.GetRetargetFilmOffsetX(), context.GetRetargetFilmOffsetY()});
    view.SetMode(context.GetRetargetMode());
    view.SetMakeSymmetric(true);
    std::vector<RetargetedSample> batch;
    for (std::size_t first = 0; first < input.size(); first += kBatchSize)
    {
        const std::size_t end = std::min(input.size(), first + kBatchSize);
        batch.clear();
        batch.resize(end - first);
        tbb::parallel_for(tbb::blocked_range<std::size_t>(first, end, 1),
                          [&](const tbb::blocked_range<std::size_t>& indexes)
                          {
                              for (std::size_t index = indexes.begin(); index != indexes.end(); ++index)
                              {
                                  RetargetedSample& retargeted = batch[index - first];
                                  const ScopedWorkerOutputCapture capture(retargeted.output);
                                  // A copy of the handle reads the sample for this step only; the
                                  // input's handles, replaced afterwards, keep nothing meanwhile.
                                  const io::SampleHandle transient(input[index]);
                                  retargeted.camera = view.RetargetedCamera(transient);
                              }
                          });
        for (std::size_t index = first; index != end; ++index)
        {
            RetargetedSample& retargeted = batch[index - first];
            ReplayWorkerOutput(retargeted.output);
            if (retargeted.camera)
            {
                AddRetargeted(target, input[index], *retargeted.camera, input.size());
            }
        }
    }
    for (std::size_t index = 0; index < target.GetCount(); ++index)
    {
        output.push_back(target.MakeHandle(index));
    }
}

bool RetargetCameraSamples(const take::Context* context, std::string_view track,
                           std::vector<io::SampleHandle>& samples, io::ReplacedPayloadSource& target,
                           const RetargetBody& body)
{
    if (context == nullptr || !IsCameraTrack(track) || samples.empty())
    {
        return true;
    }
    try
    {
        std::vector<io::SampleHandle> retargeted;
        retargeted.reserve(samples.size());
        log::Log(log::Level::Info, "DelvoAPI", "Retargeting Camera ...");
        body(*context, samples, retargeted, target);
        samples.swap(retargeted);
        return true;
    }
    // Running out of memory on a long track must end only this track, not the whole take export.
    catch (const std::length_error&)
    {
    }
    catch (const std::bad_alloc&)
    {
    }
    ReportGenericError("failed to allocate enough memory");
    return false;
}

} // namespace zu::dlvo::exporter
