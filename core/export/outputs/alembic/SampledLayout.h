#pragma once

#include "export/outputs/alembic/ArchiveTree.h"
#include "export/outputs/alembic/Digest.h"
#include "export/outputs/alembic/SampleStore.h"

#include <cstdint>
#include <vector>

namespace zu::dlvo::exporter::alembic
{

// The stored form of a scalar or array property's samples. A sample equal to the one before is not
// stored again; samples from the first change (firstChanged) to the last one (lastChanged) are stored,
// repeats between changes as slots pointing at the earlier block, and readers hold the last stored
// sample after lastChanged. Both 0 means a constant property: one stored sample. An array sample
// takes two slots: its block and its dimensions.
struct SampledLayout
{
    std::vector<uint64_t> slots;
    uint32_t sampleCount = 0;
    uint32_t firstChanged = 0;
    uint32_t lastChanged = 0;
    bool scalarLike = true;
    bool homogeneous = true;
    // The running hash of the sample keys, folded in sample by sample.
    Digest samplesHash;

    bool IsConstant() const { return firstChanged == 0 && lastChanged == 0; }
    // The samples the property's time sampling must provide: 1 for a constant property.
    uint32_t StoredSampleCount() const { return IsConstant() && sampleCount > 0 ? 1 : sampleCount; }
};

SampledLayout LayOutSamples(const PropertyNode& property, OgawaBuilder& builder, SampleStore& store);

} // namespace zu::dlvo::exporter::alembic
