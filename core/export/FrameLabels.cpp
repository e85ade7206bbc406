#include "export/FrameLabels.h"

#include "error/Error.h"
#include "error/Report.h"
#include "io/UserHeader.h"
#include "log/Log.h"
#include "time/SampleCount.h"

#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <string>

namespace zu::dlvo::exporter
{
namespace
{

// Whether the sample lies after the midnight that the range runs past: the range's start is later than
// its end, and the sample is before that start and at or before that end.
bool IsPastMidnight(const UserHeader& header, const time::TimecodeRange& range)
{
    const time::Timecode* start = range.GetStart();
    const time::Timecode* end = range.GetEnd();
    if (start == nullptr || end == nullptr || !start->IsAfter(*end))
    {
        return false;
    }
    const time::Timecode& sample = header.timecode;
    return start->IsAfter(sample) && !sample.IsAfter(*end);
}

} // namespace

uint64_t ComputeFrameLabel(const UserHeader& header, bool byTimecode, uint64_t startLabel,
                           const time::TimecodeRange& range)
{
    const double frequency = header.frequency.GetValue();
    const time::Timecode* start = range.GetStart();
    const time::Timecode rangeStart =
        time::WithFlagsOf(start != nullptr ? *start : time::Timecode(), header.timecode);
    const uint64_t startSamples = time::SamplesSinceMidnight(rangeStart, frequency);
    uint64_t samples = time::SamplesSinceMidnight(header.timecode, frequency);
    if (IsPastMidnight(header, range))
    {
        samples += time::SamplesPerDay(header.timecode, frequency);
    }
    return byTimecode ? samples : startLabel + samples - startSamples;
}

namespace
{

std::optional<SampleLabel> LabelOf(const io::SampleHandle& sample, const time::TimecodeRange& range,
                                   const FrameLabelling& labelling)
{
    if (!sample.IsValid())
    {
        return std::nullopt;
    }
    try
    {
        // A passing copy of the handle reads the header without keeping it in the track's handle.
        const UserHeader header = UserHeader::Decode(io::SampleHandle(sample).GetUserData());
        return SampleLabel{ComputeFrameLabel(header, labelling.byTimecode, labelling.StartLabel(), range),
                           header.frequency.GetValue()};
    }
    catch (const std::exception&)
    {
        // An unreadable header is the outputs' own failure to report.
        return std::nullopt;
    }
}

// The running label below 0 that a wrapped label stands for, if it is one: the label lies below the start
// label by a step of the running number, which is far smaller than 2^63. A negative start number is refused
// as it is.
std::optional<int64_t> BelowZero(uint64_t label, const FrameLabelling& labelling)
{
    const auto step = static_cast<int64_t>(label - labelling.StartLabel());
    if (labelling.byTimecode || labelling.startNumber < 0 || step >= 0 || labelling.startNumber + step >= 0)
    {
        return std::nullopt;
    }
    return labelling.startNumber + step;
}

void ReportSharedLabel(uint64_t label, std::size_t samples)
{
    error::Report(error::Error(error::value::kSharedFrameLabel, error::ExportCategory,
                               std::to_string(samples) + " samples map to frame label " +
                                   std::to_string(label) + "; the first recorded is exported and " +
                                   std::to_string(samples - 1) + " other left out"));
}

} // namespace

TrackLabels LabelTrack(const std::vector<io::SampleHandle>& samples, const time::TimecodeRange& range,
                       const FrameLabelling& labelling)
{
    TrackLabels labels;
    labels.samples.reserve(samples.size());
    for (const io::SampleHandle& sample : samples)
    {
        const std::optional<SampleLabel> label = LabelOf(sample, range, labelling);
        labels.samples.push_back(label);
        const std::optional<int64_t> below = label ? BelowZero(label->label, labelling) : std::nullopt;
        if (below && (!labels.belowZero || *below < *labels.belowZero))
        {
            labels.belowZero = below;
        }
    }
    return labels;
}

std::vector<std::size_t> FindSharedFrameLabels(const TrackLabels& labels)
{
    std::map<uint64_t, std::size_t> samplesOfLabel;
    std::vector<std::size_t> leftOut;
    for (std::size_t index = 0; index < labels.samples.size(); ++index)
    {
        const std::optional<SampleLabel>& label = labels.samples[index];
        if (label && ++samplesOfLabel[label->label] > 1)
        {
            leftOut.push_back(index);
        }
    }
    for (const auto& [label, count] : samplesOfLabel)
    {
        if (count > 1)
        {
            ReportSharedLabel(label, count);
        }
    }
    return leftOut;
}

std::vector<io::SampleHandle> WithoutSamples(const std::vector<io::SampleHandle>& samples,
                                             const std::vector<std::size_t>& indexes)
{
    std::vector<io::SampleHandle> kept;
    kept.reserve(samples.size() - indexes.size());
    auto next = indexes.begin();
    for (std::size_t index = 0; index < samples.size(); ++index)
    {
        if (next != indexes.end() && *next == index)
        {
            ++next;
        }
        else
        {
            kept.push_back(samples[index]);
        }
    }
    return kept;
}

void WarnFrequencyChange(std::string_view view, double from, double to)
{
    char text[768];
    std::snprintf(text, sizeof text,
                  "The frequency has changed in-between the DataStream samples from: %f to: %f!", from, to);
    log::Log(log::Level::Warning, view, text);
}

} // namespace zu::dlvo::exporter
