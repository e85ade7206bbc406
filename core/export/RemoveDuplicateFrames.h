#pragma once

#include "io/SampleHandle.h"

#include <cstddef>
#include <vector>

namespace zu::dlvo::exporter
{

// The indexes of the samples to drop so that one sample per frame remains: of each repeated frame the
// one whose arrival lies closest to the track's frame grid is kept (the first on a tie). Frames of one
// sample are never touched. When the reference sample's frequency gives no grid (not positive, not
// finite, or unset), the first sample of each repeated frame is kept, after one WARNING.
std::vector<std::size_t> FindDuplicateSamples(const std::vector<io::SampleHandle>& samples);

// Drops the samples FindDuplicateSamples names, keeping the order of the rest.
void RemoveDuplicateFrames(std::vector<io::SampleHandle>& samples);

} // namespace zu::dlvo::exporter
