#pragma once

#include "io/SampleHandle.h"
#include "time/TimecodeRange.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zu::dlvo::exporter
{

// The indexes of the samples whose frame label an earlier sample of the track already has (samples of
// other frequencies can meet on one label). For each label held by two or more samples, one "Export"
// record says so: the first in recording order is exported, the others are left out, so that no output
// keeps one of them in silence in place of the other. Samples without a readable header are not counted.
std::vector<std::size_t> FindSharedFrameLabels(const std::vector<io::SampleHandle>& samples,
                                               const time::TimecodeRange& range, bool byTimecode,
                                               uint64_t startLabel);

// The samples without those indexes, in order.
std::vector<io::SampleHandle> WithoutSamples(const std::vector<io::SampleHandle>& samples,
                                             const std::vector<std::size_t>& indexes);

} // namespace zu::dlvo::exporter
