/*
 * Turns a property's samples into archive slots. Each sample is hashed with MurmurHash3, and a
 * sample equal to the one before it is skipped. Changed samples go through SampleStore, which
 * shares equal blocks across the archive, and skipped repeats are back-filled once a later change
 * arrives. Array samples add a dimensions slot, and every sample's key is folded into samplesHash.
 */
#include "export/outputs/alembic/SampledLayout.h"

#include <optional>

namespace zu::dlvo::exporter::alembic
{

// Sharing rests on key, size and string flag; the bytes themselves are not compared.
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

namespace
{

// The key of a sample mixed with its dimensions, as array samples are hashed.
Digest HashWithDimensions(uint64_t elementCount, const Digest& key)
{
    // 24 bytes are hashed: the count as 8 little-endian bytes, then the 16 key bytes, with seeds
    // 0.
    std::vector<uint8_t> bytes;
    ByteSink sink(bytes);
    sink.U64(elementCount);
    const auto keyBytes = key.ToBytes();
    sink.Bytes(keyBytes.data(), keyBytes.size());
    SpookyHash hash;
    hash.Update(bytes.data(), bytes.size());
    return hash.Final();
}

// Rank-1 arrays of fixed-size values carry their size in their block; strings need it written out.
uint64_t DimensionsSlot(const PropertyNode& property, uint64_t elementCount, OgawaBuilder& builder)
{
    if (property.pod != Pod::String && property.pod != Pod::WString)
    {
        return OgawaBuilder::kEmptyData;
    }
    std::vector<uint8_t> bytes;
    // Each string array sample adds its own 8-byte count block, which is not shared through the
    // store.
    ByteSink(bytes).U64(elementCount);
    return builder.AddData(bytes);
}

struct StoredSample
{
    Digest key;
    uint64_t slot = 0;
    uint64_t elementCount = 0;
};

} // namespace

SampledLayout LayOutSamples(const PropertyNode& property, OgawaBuilder& builder, SampleStore& store)
{
    const bool isArray = property.kind == PropertyKind::Array;
    const bool isString = property.pod == Pod::String || property.pod == Pod::WString;
    SampledLayout layout;
    std::optional<StoredSample> previous;
    std::size_t previousSize = 0;

    auto addSlots = [&](const StoredSample& stored)
    {
        layout.slots.push_back(stored.slot);
        if (isArray)
        {
            layout.slots.push_back(DimensionsSlot(property, stored.elementCount, builder));
        }
    };

    for (std::size_t index = 0; index < property.samples.size(); ++index)
    {
        const SampleView sample = property.samples[index];
        const Digest key = MurmurHash3x64_128(sample.bytes.data(), sample.bytes.size());
        // Only the sample just before is compared. In A B A the third sample is not a repeat: it
        // gets its own slot, but the store hands back A's block.
        const bool repeat = previous && previous->key == key && previousSize == sample.bytes.size();
        if (!repeat)
        {
            if (layout.firstChanged != 0)
            {
                // For samples A A B B C C: A fills slot 0 and, while firstChanged is 0, nothing is
                // back-filled. B gives firstChanged 2; C back-fills index 3 with B, giving slots A
                // B B C and lastChanged 4.
                for (uint32_t i = layout.lastChanged + 1; i < layout.sampleCount; ++i)
                {
                    addSlots(*previous);
                }
            }
            previous = StoredSample{key, store.Store(key, sample.bytes, isString), sample.elementCount};
            previousSize = sample.bytes.size();
            addSlots(*previous);
            if (isArray && sample.elementCount != 1)
            {
                layout.scalarLike = false;
            }
            // Alembic compares the element count with the stored value count (elements x extent).
            if (isArray && sample.elementCount != sample.elementCount * property.extent)
            {
                layout.homogeneous = false;
            }
            if (layout.firstChanged == 0)
            {
                layout.firstChanged = layout.sampleCount;
            }
            layout.lastChanged = layout.sampleCount;
        }

        const Digest sampleHash =
            isArray ? HashWithDimensions(previous->elementCount, previous->key) : previous->key;
        if (layout.sampleCount == 0)
        {
            layout.samplesHash = sampleHash;
        }
        else
        {
            uint64_t h2 = sampleHash.first;
            uint64_t h3 = sampleHash.second;
            SpookyHash::ShortEnd(layout.samplesHash.first, layout.samplesHash.second, h2, h3);
        }
        ++layout.sampleCount;
    }
    return layout;
}

} // namespace zu::dlvo::exporter::alembic
