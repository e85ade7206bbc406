#include "export/RetargetCameraTrack.h"

#include "export/CameraRetargetView.h"
#include "export/DecodeCamera.h"
#include "export/ExportErrors.h"
#include "export/TrackQuery.h"
#include "export/WorkerOutputCapture.h"
#include "log/Log.h"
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
