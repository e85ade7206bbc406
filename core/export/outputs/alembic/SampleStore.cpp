/*
 * Writes each distinct sample once, as a data block of its key bytes followed by its bytes. The
 * slot is remembered by key, size and string flag, so later equal samples reuse it.
 */
#include "export/outputs/alembic/SampleStore.h"

namespace zu::dlvo::exporter::alembic
{

uint64_t SampleStore::Store(const Digest& key, std::span<const uint8_t> bytes, bool isString)
{
    if (bytes.empty())
    {
        return OgawaBuilder::kEmptyData;
    }
    const BlockKey blockKey{key.first, key.second, bytes.size(), isString};
    if (const auto found = blocks_.find(blockKey); found != blocks_.end())
    {
        return found->second;
    }
    const auto keyBytes = key.ToBytes();
    const uint64_t slot = builder_->AddData({keyBytes, bytes});
    blocks_.emplace(blockKey, slot);
    return slot;
}

} // namespace zu::dlvo::exporter::alembic
