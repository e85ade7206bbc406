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

std::optional<uint64_t> LabelOf(const io::SampleHandle& sample, const time::TimecodeRange& range,
                                bool byTimecode, uint64_t startLabel)
{
    if (!sample.IsValid())
    {
        return std::nullopt;
    }
    try
    {
        // A passing copy of the handle reads the header without keeping it in the track's handle.
        return ComputeFrameLabel(UserHeader::Decode(io::SampleHandle(sample).GetUserData()), byTimecode,
                                 startLabel, range);
    }
    catch (const std::exception&)
    {
        // An unreadable header is the outputs' own failure to report.
        return std::nullopt;
    }
}

void ReportSharedLabel(uint64_t label, std::size_t samples)
{
    error::Report(error::Error(error::value::kSharedFrameLabel, error::ExportCategory,
                               std::to_string(samples) + " samples map to frame label " +
                                   std::to_string(label) + "; the first recorded is exported and " +
                                   std::to_string(samples - 1) + " other left out"));
}

} // namespace

std::vector<std::size_t> FindSharedFrameLabels(const std::vector<io::SampleHandle>& samples,
                                               const time::TimecodeRange& range, bool byTimecode,
                                               uint64_t startLabel)
{
    std::map<uint64_t, std::size_t> samplesOfLabel;
    std::vector<std::size_t> leftOut;
    for (std::size_t index = 0; index < samples.size(); ++index)
    {
        const std::optional<uint64_t> label = LabelOf(samples[index], range, byTimecode, startLabel);
        if (label && ++samplesOfLabel[*label] > 1)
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
