#pragma once

#include "export/FrameLabelling.h"
#include "io/SampleHandle.h"
#include "io/UserHeader.h"
#include "time/TimecodeRange.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zu::dlvo::exporter
{

// The label that numbers a sample on the time axis of every output (stage time codes, FBX key times,
// JSON frame numbers, EXR file numbers), one per sample at the sample's frequency: frames, or fields of
// an interlaced take. A sample in the part after midnight of a range that runs past it (before the range's
// start, at or before its end) counts a day of samples more, so a take across midnight keeps its order.
//   by timecode: samples of the sample's timecode since 00:00:00:00;
//   otherwise:   startLabel + samples(sample) - samples(range start), the range start read as a timecode
//                of the sample's kind. Unsigned arithmetic, modulo 2^64 (a start label of 2^64 - 1 wraps).
uint64_t ComputeFrameLabel(const UserHeader& header, bool byTimecode, uint64_t startLabel,
                           const time::TimecodeRange& range);

// Logs, under the view's name, the WARNING that the samples of a camera sequence changed frequency between
// two samples (the stage and scene keep the first frequency).
void WarnFrequencyChange(std::string_view view, double from, double to);

// A sample's label and the frequency of its header.
struct SampleLabel
{
    uint64_t label = 0;
    double frequency = 0.0;
};

// The labels every output gives a track's samples, in recording order: none for an invalid handle or a
// header that does not decode (the outputs report those themselves).
struct TrackLabels
{
    std::vector<std::optional<SampleLabel>> samples;
    // The lowest running label, when one lies below 0 and so wraps round to the top of the 64 bits.
    std::optional<int64_t> belowZero;
};

TrackLabels LabelTrack(const std::vector<io::SampleHandle>& samples, const time::TimecodeRange& range,
                       const FrameLabelling& labelling);

// The indexes of the samples whose frame label an earlier sample of the track already has (samples of
// other frequencies can meet on one label). For each label held by two or more samples, one "Export"
// record says so: the first in recording order is exported, the others are left out, so that no output
// keeps one of them in silence in place of the other. Samples without a label are not counted.
std::vector<std::size_t> FindSharedFrameLabels(const TrackLabels& labels);

// The samples without those indexes, in order.
std::vector<io::SampleHandle> WithoutSamples(const std::vector<io::SampleHandle>& samples,
                                             const std::vector<std::size_t>& indexes);

} // namespace zu::dlvo::exporter
