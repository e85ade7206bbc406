#include "export/RetargetCameraSamples.h"

#include "export/CameraRetargetView.h"
#include "export/CameraTrackNames.h"
#include "export/ReportNoData.h"
#include "log/Log.h"

#include <new>
#include <stdexcept>

namespace zu::dlvo::exporter
{
namespace
{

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
    for (const io::SampleHandle& sample : input)
    {
        view.Process(sample);
    }
    while (view.HasOutput())
    {
        AppendSample(target, view.Pop());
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
