#pragma once

#include "export/outputs/alembic/ArchiveTree.h"
#include "export/outputs/alembic/Digest.h"
#include "export/outputs/alembic/OgawaBuilder.h"

#include <map>
#include <span>
#include <tuple>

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

} // namespace zu::dlvo::exporter::alembic
