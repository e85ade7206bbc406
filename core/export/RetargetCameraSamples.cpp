#include "export/RetargetCameraSamples.h"

#include "export/CameraRetargetView.h"
#include "export/CameraTrackNames.h"
#include "export/ReportNoData.h"
#include "export/views/WorkerOutputCapture.h"
#include "log/Log.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstddef>

#include <new>
#include <stdexcept>

namespace zu::dlvo::exporter
{
namespace
{

// Bytes of room per sample beyond the first one's: a few longer numbers.
constexpr std::size_t kPayloadSlack = 64;

void AppendSample(io::MemorySampleSource& target, const io::encode::DataStreamEncoder::EncodedSample& sample)
{
    const auto& [header, payload] = sample;
    if (!header || !payload)
    {
        return;
    }
    std::vector<uint8_t>& data = target.GetData();
    data.insert(data.end(), header->begin(), header->end());
    data.insert(data.end(), payload->begin(), payload->end());
}

// Samples retargeted at once on TBB's workers, then appended in their order.
constexpr std::size_t kBatchSize = 256;

struct RetargetedSample
{
    io::encode::DataStreamEncoder::EncodedSample sample;
    view::WorkerOutput output;
};

// At the first sample, room for the whole track at that sample's size and a little more: the samples of
// a track differ in their payload's digits only, and a vector that doubles on a long track would hold
// up to twice the bytes, and both copies while it moves them.
void ReserveForTrack(io::MemorySampleSource& target,
                     const io::encode::DataStreamEncoder::EncodedSample& sample, std::size_t count)
{
    std::vector<uint8_t>& data = target.GetData();
    if (!data.empty() || !sample.first || !sample.second)
    {
        return;
    }
    const std::size_t perSample = sample.first->size() + sample.second->size() + kPayloadSlack;
    data.reserve(perSample * count);
}

void AppendHandlesOfSource(io::MemorySampleSource& source, std::vector<io::SampleHandle>& handles)
{
    for (auto position = source.begin(); position != source.end(); ++position)
    {
        handles.push_back(position.MakeHandle());
    }
}

} // namespace

void RetargetIntoMemorySource(const take::Context& context, const std::vector<io::SampleHandle>& input,
                              std::vector<io::SampleHandle>& output, io::MemorySampleSource& target)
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
                                  const view::ScopedWorkerOutputCapture capture(retargeted.output);
                                  // A copy of the handle reads the sample for this step only; the
                                  // input's handles, replaced afterwards, keep nothing meanwhile.
                                  const io::SampleHandle transient(input[index]);
                                  retargeted.sample = view.Encode(transient);
                              }
                          });
        for (RetargetedSample& retargeted : batch)
        {
            view::ReplayWorkerOutput(retargeted.output);
            ReserveForTrack(target, retargeted.sample, input.size());
            AppendSample(target, retargeted.sample);
        }
    }
    AppendHandlesOfSource(target, output);
}

bool RetargetCameraSamples(const take::Context* context, std::string_view track,
                           std::vector<io::SampleHandle>& samples, io::MemorySampleSource& target,
                           const RetargetBody& body)
{
    if (context == nullptr || !app::IsCameraTrack(track) || samples.empty())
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
