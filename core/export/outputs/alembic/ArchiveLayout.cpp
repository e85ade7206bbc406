/*
 * Turns an ArchiveTree into Ogawa bytes in one pass of ArchiveLayout::Run. Metadata strings are
 * indexed first, then objects and properties are written depth-first into the OgawaBuilder, with
 * each node's sub-groups added before the group that lists them. Headers of properties and child
 * objects collect in a byte vector that becomes the last slot of the enclosing group. Digests are
 * combined bottom-up into each object's hash, and the sample counts seen along the way feed the
 * time-sampling table, which is written after the top object.
 */
#include "export/outputs/alembic/ArchiveTree.h"

#include "export/outputs/alembic/Hashes.h"
#include "export/outputs/alembic/MetaData.h"
#include "export/outputs/alembic/OgawaContainer.h"
#include "export/outputs/alembic/SampledLayout.h"

#include <algorithm>

namespace zu::dlvo::exporter::alembic
{

namespace
{

// The builder slot of a written group, and the digest the parent folds into its own hash.
struct WrittenNode
{
    uint64_t slot = 0;
    Digest hash;
};

// Folds a child's digest into a parent's running hash by its byte form.
void UpdateWith(SpookyHash& hash, const Digest& digest)
{
    const auto bytes = digest.ToBytes();
    hash.Update(bytes.data(), bytes.size());
}

class ArchiveLayout
{
public:
    // store_ is built from builder_, which works because builder_ is declared first; maxSamples_
    // holds one count per sampling, starting at 0.
    explicit ArchiveLayout(const ArchiveTree& tree)
        : tree_(tree), store_(builder_), maxSamples_(tree.timeSamplings.size(), 0)
    {
    }

    std::vector<uint8_t> Run()
    {
        // This must run before any header is written, because WritePropertyInfo and
        // WriteObjectHeader look indices up in metaDataIndex_.
        IndexObjectMetaData(tree_.top);
        const uint64_t version = AddInt32(kOgawaFileVersion);
        const uint64_t libraryVersion = AddInt32(kAlembicLibraryVersion);
        const uint64_t top = WriteObject(tree_.top).slot;
        const std::string archiveMetaData = SerializeMetaData(tree_.archiveMetaData);
        const uint64_t metaData = builder_.AddData(AsBytes(archiveMetaData));
        // This is written after the top object, whose properties raise maxSamples_ as they are
        // laid out.
        const uint64_t samplings = builder_.AddData(TimeSamplingTable());
        const uint64_t indexed = builder_.AddData(metaDataIndex_.Serialize());
        // The root group's six slots, in fixed order: the two version words, the top object, the
        // archive metadata, the time samplings and the indexed metadata.
        const uint64_t root[] = {version, libraryVersion, top, metaData, samplings, indexed};
        return builder_.Finish(builder_.AddGroup(root));
    }

private:
    static std::span<const uint8_t> AsBytes(const std::string& text)
    {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }

    uint64_t AddInt32(int32_t value)
    {
        std::vector<uint8_t> bytes;
        // Four little-endian bytes of the value's two's-complement form.
        ByteSink(bytes).U32(static_cast<uint32_t>(value));
        return builder_.AddData(bytes);
    }

    // Indices go to metadata in the order Alembic's writer first uses them: objects bottom-up; per
    // object its children's headers, then its properties' headers, then those of nested compounds.
    void IndexObjectMetaData(const ObjectNode& object)
    {
        for (const auto& child : object.children)
        {
            IndexObjectMetaData(child);
        }
        for (const auto& child : object.children)
        {
            metaDataIndex_.Use(SerializeMetaData(child.metaData));
        }
        IndexPropertyMetaData(object.properties);
    }

    void IndexPropertyMetaData(const std::vector<PropertyNode>& properties)
    {
        for (const auto& property : properties)
        {
            metaDataIndex_.Use(SerializeMetaData(property.metaData));
        }
        for (const auto& property : properties)
        {
            IndexPropertyMetaData(property.children);
        }
    }

    // For each sampling: its largest stored sample count, the cycle length, the count of stored
    // times, then each time; a sampling no property uses keeps a count of 0.
    std::vector<uint8_t> TimeSamplingTable() const
    {
        std::vector<uint8_t> bytes;
        ByteSink sink(bytes);
        for (std::size_t i = 0; i < tree_.timeSamplings.size(); ++i)
        {
            const TimeSampling& sampling = tree_.timeSamplings[i];
            sink.U32(maxSamples_[i]);
            sink.F64(sampling.timePerCycle);
            sink.U32(static_cast<uint32_t>(sampling.storedTimes.size()));
            for (const double time : sampling.storedTimes)
            {
                sink.F64(time);
            }
        }
        return bytes;
    }

    // Name, metadata and, for sampled properties, the data type and time sampling.
    Digest HashPropertyHeader(const PropertyNode& property, SpookyHash& hash) const
    {
        std::vector<uint8_t> bytes;
        ByteSink sink(bytes);
        sink.Text(property.name);
        sink.Text(SerializeMetaData(property.metaData));
        // Compounds hash only their name and metadata; scalar properties add one extra zero byte
        // after the extent.
        if (property.kind != PropertyKind::Compound)
        {
            sink.U8(static_cast<uint8_t>(property.pod));
            sink.U8(property.extent);
            if (property.kind == PropertyKind::Scalar)
            {
                sink.U8(0);
            }
            const TimeSampling& sampling = tree_.timeSamplings.at(property.timeSamplingIndex);
            sink.F64(sampling.timePerCycle);
            sink.U32(static_cast<uint32_t>(sampling.storedTimes.size()));
            for (const double time : sampling.storedTimes)
            {
                sink.F64(time);
            }
        }
        hash.Update(bytes.data(), bytes.size());
        // For a compound, `hash` already holds its children's digests, so this digest covers the
        // whole subtree.
        return hash.Final();
    }

    void WritePropertyInfo(ByteSink& sink, const PropertyNode& property, const SampledLayout* samples) const
    {
        const std::string metaData = SerializeMetaData(property.metaData);
        const uint32_t sampleCount = samples ? samples->sampleCount : 0;
        const uint32_t timeSampling = samples ? property.timeSamplingIndex : 0;
        const uint32_t longest =
            std::max({static_cast<uint32_t>(metaData.size()), static_cast<uint32_t>(property.name.size()),
                      sampleCount, timeSampling});
        // One width serves every variable field: a longest value of 300 gives hint 1, so counts
        // and lengths take two bytes each.
        const uint32_t sizeHint = longest < 256 ? 0 : (longest < 65536 ? 1 : 2);
        const uint32_t metaDataIndex = metaDataIndex_.Find(metaData);

        // Bits 2-3 hold the size hint and bits 20 and up hold the metadata index; compounds get
        // nothing more, so their kind bits stay 0.
        uint32_t info = (sizeHint << 2) | (metaDataIndex << 20);
        bool writeFirstLast = false;
        if (samples)
        {
            // The kind sits in the low two bits; a scalar-like array ORs in 1, which turns Array
            // (2) into 3.
            info |= static_cast<uint32_t>(property.kind) | (samples->scalarLike ? 1u : 0u);
            info |= static_cast<uint32_t>(property.pod) << 4;
            info |= timeSampling != 0 ? 0x100u : 0u;
            // A constant property sets 0x800 and writes no change range; otherwise first and last
            // changed are written only when they differ from 1 and sampleCount - 1, so for 5
            // samples, 1 and 4 need no extra fields.
            if (samples->IsConstant())
            {
                info |= 0x800;
            }
            else if (samples->firstChanged != 1 || samples->lastChanged != sampleCount - 1)
            {
                info |= 0x200;
                writeFirstLast = true;
            }
            info |= static_cast<uint32_t>(property.extent) << 12;
            info |= samples->homogeneous ? 0x400u : 0u;
        }
        sink.U32(info);
        if (samples)
        {
            // After the info word the fields are: sample count, optional first and last changed,
            // optional sampling index, then the name and any inline metadata.
            sink.U32WithHint(sampleCount, sizeHint);
            if (writeFirstLast)
            {
                sink.U32WithHint(samples->firstChanged, sizeHint);
                sink.U32WithHint(samples->lastChanged, sizeHint);
            }
            if (timeSampling != 0)
            {
                sink.U32WithHint(timeSampling, sizeHint);
            }
        }
        sink.U32WithHint(static_cast<uint32_t>(property.name.size()), sizeHint);
        sink.Text(property.name);
        // Metadata not found in the index is written inline after the name, with its length.
        if (metaDataIndex == MetaDataIndex::kInline)
        {
            sink.U32WithHint(static_cast<uint32_t>(metaData.size()), sizeHint);
            sink.Text(metaData);
        }
    }

    WrittenNode WriteSampledProperty(const PropertyNode& property, std::vector<uint8_t>& headers)
    {
        // The sample slots are laid out first, and the property's group lists them.
        const SampledLayout samples = LayOutSamples(property, builder_, store_);
        uint32_t& maxSamples = maxSamples_.at(property.timeSamplingIndex);
        // The sampling's recorded maximum grows to this property's stored count, for the
        // time-sampling table.
        maxSamples = std::max(maxSamples, samples.StoredSampleCount());

        ByteSink sink(headers);
        // The header is appended to the parent's shared header bytes, in property order.
        WritePropertyInfo(sink, property, &samples);

        SpookyHash hash;
        HashPropertyHeader(property, hash);
        if (samples.sampleCount != 0)
        {
            UpdateWith(hash, samples.samplesHash);
        }
        return WrittenNode{builder_.AddGroup(samples.slots), hash.Final()};
    }

    // The group of a compound's properties and their headers; `hash` receives their hashes in order.
    uint64_t WriteProperties(const std::vector<PropertyNode>& properties, SpookyHash& hash)
    {
        std::vector<uint64_t> slots;
        std::vector<uint8_t> headers;
        for (const auto& property : properties)
        {
            const WrittenNode written = WriteProperty(property, headers);
            slots.push_back(written.slot);
            UpdateWith(hash, written.hash);
        }
        // A compound with no properties gets an empty group with no header slot.
        if (!headers.empty())
        {
            slots.push_back(builder_.AddData(headers));
        }
        return builder_.AddGroup(slots);
    }

    WrittenNode WriteProperty(const PropertyNode& property, std::vector<uint8_t>& headers)
    {
        if (property.kind != PropertyKind::Compound)
        {
            return WriteSampledProperty(property, headers);
        }
        SpookyHash hash;
        // Children are laid out before the compound's own header is appended, so their slots come
        // earlier in the builder.
        const uint64_t slot = WriteProperties(property.children, hash);
        ByteSink sink(headers);
        WritePropertyInfo(sink, property, nullptr);
        return WrittenNode{slot, HashPropertyHeader(property, hash)};
    }

    void WriteObjectHeader(ByteSink& sink, const ObjectNode& object) const
    {
        const std::string metaData = SerializeMetaData(object.metaData);
        const uint32_t index = metaDataIndex_.Find(metaData);
        // Object headers use fixed widths: four bytes of name length and one byte of metadata
        // index.
        sink.U32(static_cast<uint32_t>(object.name.size()));
        sink.Text(object.name);
        sink.U8(static_cast<uint8_t>(index));
        if (index == MetaDataIndex::kInline)
        {
            sink.U32(static_cast<uint32_t>(metaData.size()));
            sink.Text(metaData);
        }
    }

    // An object group: its properties, its children, then the children's headers followed by the
    // hash of the properties and the hash of the children (zero without children).
    WrittenNode WriteObject(const ObjectNode& object)
    {
        SpookyHash propertiesHash;
        std::vector<uint64_t> slots{WriteProperties(object.properties, propertiesHash)};

        SpookyHash hash;
        std::vector<uint8_t> headers;
        ByteSink sink(headers);
        for (const auto& child : object.children)
        {
            const WrittenNode written = WriteObject(child);
            slots.push_back(written.slot);
            UpdateWith(hash, written.hash);
            WriteObjectHeader(sink, child);
        }
        const Digest propertiesDigest = propertiesHash.Final();
        // An object without children writes a default Digest in place of the children hash.
        const Digest childrenDigest = object.children.empty() ? Digest{} : hash.Final();
        for (const Digest& digest : {propertiesDigest, childrenDigest})
        {
            const auto bytes = digest.ToBytes();
            sink.Bytes(bytes.data(), bytes.size());
        }
        // The header bytes are always the last slot, even with no children, because they still
        // carry the two digests.
        slots.push_back(builder_.AddData(headers));

        // The object's own digest folds in the children's digests, then the properties digest, the
        // metadata and the name, in that order.
        UpdateWith(hash, propertiesDigest);
        const std::string metaData = SerializeMetaData(object.metaData);
        hash.Update(metaData.data(), metaData.size());
        hash.Update(object.name.data(), object.name.size());
        return WrittenNode{builder_.AddGroup(slots), hash.Final()};
    }

    const ArchiveTree& tree_;
    OgawaBuilder builder_;
    SampleStore store_;
    MetaDataIndex metaDataIndex_;
    std::vector<uint32_t> maxSamples_;
};

} // namespace

// Each call makes a fresh layout; the tree is only referenced and must outlive Run.
std::vector<uint8_t> LayOutArchive(const ArchiveTree& tree)
{
    return ArchiveLayout(tree).Run();
}

} // namespace zu::dlvo::exporter::alembic
