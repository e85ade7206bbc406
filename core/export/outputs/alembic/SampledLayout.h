#pragma once

#include "export/outputs/alembic/ArchiveTree.h"
#include "export/outputs/alembic/Hashes.h"
#include "export/outputs/alembic/OgawaContainer.h"

#include <cstdint>
#include <map>
#include <span>
#include <tuple>
#include <vector>

namespace zu::dlvo::exporter::alembic
{

// The sample blocks of one archive: a block is the sample's 16-byte key followed by its bytes, and a
// sample whose key, size and kind of data equal an earlier one's points at that earlier block.
class SampleStore
{
public:
    explicit SampleStore(OgawaBuilder& builder) : builder_(&builder) {}

    // The data slot of the sample's block; an empty sample is empty data without a key.
    uint64_t Store(const Digest& key, std::span<const uint8_t> bytes, bool isString);

private:
    using BlockKey = std::tuple<uint64_t, uint64_t, std::size_t, bool>;

    OgawaBuilder* builder_;
    std::map<BlockKey, uint64_t> blocks_;
};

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
