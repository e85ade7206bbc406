/*
 * Reads an Ogawa-based Alembic file into an AlembicArchive by walking its tree of group and data
 * slots through OgawaFile. Read takes apart the root group into versions, metadata, time samplings
 * and the indexed metadata table. It then recurses through objects and their properties. Cursor
 * parses the little-endian header blocks that say how each object's and property's child slots are
 * to be understood. The indexed metadata table is kept in indexed_ before objects are read,
 * because every object and property header may refer to it by a one-byte index.
 */
#include "zu/testing/alembic/AlembicReader.h"

#include "zu/testing/alembic/OgawaFile.h"

#include <cstring>
#include <stdexcept>

namespace zu::testing::alembic
{

namespace
{

// Each object's header block ends with this many bytes of hashes, which follow the child entries.
constexpr std::size_t kObjectHashesSize = 32;
// A metadata index of this value means the metadata text is written inline in the header rather
// than taken from the indexed table.
constexpr uint32_t kInlineMetaData = 255;
constexpr int32_t kOldestReadableLibrary = 9999;

// Reads little-endian fields from a data block, refusing to run past its end.
class Cursor
{
public:
    // end lets a caller stop parsing before trailing bytes, as ReadObject does to leave out the
    // hashes.
    explicit Cursor(const std::vector<uint8_t>& bytes, std::size_t end) : bytes_(bytes), end_(end) {}

    bool AtEnd() const { return position_ >= end_; }

    uint64_t Unsigned(std::size_t size)
    {
        Need(size);
        uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
        {
            // Bytes are combined with the lowest address as the lowest byte, so {0x01, 0x02} read
            // as 2 bytes give 0x0201.
            value |= static_cast<uint64_t>(bytes_[position_ + i]) << (8 * i);
        }
        position_ += size;
        return value;
    }

    uint32_t WithHint(uint32_t hint)
    {
        // The two-bit size hint chooses the field width: 0 means 1 byte, 1 means 2 bytes, and any
        // other value means 4 bytes.
        return static_cast<uint32_t>(Unsigned(hint == 0 ? 1 : (hint == 1 ? 2 : 4)));
    }

    double Double()
    {
        const uint64_t bits = Unsigned(8);
        double value;
        std::memcpy(&value, &bits, 8);
        return value;
    }

    std::string Text(std::size_t size)
    {
        Need(size);
        std::string text(bytes_.begin() + static_cast<std::ptrdiff_t>(position_),
                         bytes_.begin() + static_cast<std::ptrdiff_t>(position_ + size));
        position_ += size;
        return text;
    }

private:
    void Need(std::size_t size) const
    {
        // Written as a subtraction rather than position_ + size, so that a huge size cannot wrap
        // around; position_ never passes end_, because it only moves after this check.
        if (size > end_ - position_)
        {
            throw std::runtime_error("Alembic header runs past its block");
        }
    }

    const std::vector<uint8_t>& bytes_;
    std::size_t end_;
    std::size_t position_ = 0;
};

class Reader
{
public:
    explicit Reader(const std::filesystem::path& path) : file_(path) {}

    AlembicArchive Read()
    {
        // Root children are used in this order: 0 is the file version, 1 the library version, 2
        // the top object, 3 the archive metadata, 4 the time samplings, and 5, when present, the
        // indexed metadata.
        const auto root = file_.Children(file_.RootSlot());
        if (root.size() < 5)
        {
            throw std::runtime_error("Alembic root group has too few children");
        }
        AlembicArchive archive;
        archive.fileVersion = Int32(root[0]);
        archive.libraryVersion = Int32(root[1]);
        if (archive.libraryVersion < kOldestReadableLibrary)
        {
            throw std::runtime_error("Alembic library version too old for Ogawa");
        }
        const auto metaData = file_.Data(root[3]);
        archive.metaData.assign(metaData.begin(), metaData.end());
        archive.timeSamplings = ReadTimeSamplings(file_.Data(root[4]));
        archive.indexedMetaData =
            ReadIndexedMetaData(root.size() > 5 ? file_.Data(root[5]) : std::vector<uint8_t>{});
        // This must be set before ReadObject, because MetaDataAt looks up object and property
        // metadata indices in indexed_.
        indexed_ = archive.indexedMetaData;
        // The top object has no header of its own, so it is given the fixed name "ABC" and empty
        // metadata.
        archive.top = ReadObject(root[2], "ABC", "");
        return archive;
    }

private:
    int32_t Int32(uint64_t slot) const
    {
        const auto bytes = file_.Data(slot);
        if (bytes.size() != 4)
        {
            throw std::runtime_error("Alembic version block is not 4 bytes");
        }
        Cursor cursor(bytes, bytes.size());
        return static_cast<int32_t>(cursor.Unsigned(4));
    }

    static std::vector<TimeSamplingEntry> ReadTimeSamplings(const std::vector<uint8_t>& bytes)
    {
        std::vector<TimeSamplingEntry> samplings;
        Cursor cursor(bytes, bytes.size());
        while (!cursor.AtEnd())
        {
            TimeSamplingEntry entry;
            // Each entry is a 4-byte maxSamples, an 8-byte timePerCycle, a 4-byte count and then
            // count 8-byte times, repeated until the block ends.
            entry.maxSamples = static_cast<uint32_t>(cursor.Unsigned(4));
            entry.timePerCycle = cursor.Double();
            const auto count = static_cast<uint32_t>(cursor.Unsigned(4));
            for (uint32_t i = 0; i < count; ++i)
            {
                entry.storedTimes.push_back(cursor.Double());
            }
            samplings.push_back(std::move(entry));
        }
        return samplings;
    }

    static std::vector<std::string> ReadIndexedMetaData(const std::vector<uint8_t>& bytes)
    {
        // Index 0 always means empty metadata, so entries read from the file start at index 1.
        std::vector<std::string> entries{""};
        Cursor cursor(bytes, bytes.size());
        while (!cursor.AtEnd())
        {
            // Each entry is a one-byte length followed by that many bytes of text, so an entry is
            // at most 255 bytes long.
            entries.push_back(cursor.Text(cursor.Unsigned(1)));
        }
        return entries;
    }

    std::string MetaDataAt(uint32_t index) const
    {
        if (index >= indexed_.size())
        {
            throw std::runtime_error("Alembic metadata index out of range");
        }
        return indexed_[index];
    }

    ObjectEntry ReadObject(uint64_t slot, std::string name, std::string metaData)
    {
        ObjectEntry object;
        object.name = std::move(name);
        object.metaData = std::move(metaData);
        const auto children = file_.Children(slot);
        // An object group holds its properties group first, its header data block last, and one
        // child object group in each slot between them.
        if (children.size() < 2 || !OgawaFile::IsData(children.back()))
        {
            throw std::runtime_error("Alembic object group lacks its headers: " + object.name);
        }
        object.properties = ReadProperties(children.front());

        const auto headers = file_.Data(children.back());
        if (headers.size() < kObjectHashesSize)
        {
            throw std::runtime_error("Alembic object headers lack their hashes: " + object.name);
        }
        // The hashes are the last 32 bytes of the header block; the cursor below ends before them,
        // so the child entries cannot read into the hashes.
        std::memcpy(object.hashes.data(), headers.data() + headers.size() - kObjectHashesSize,
                    kObjectHashesSize);
        Cursor cursor(headers, headers.size() - kObjectHashesSize);
        for (std::size_t i = 1; i + 1 < children.size(); ++i)
        {
            // Each child entry is a 4-byte name length, the name, and a 1-byte metadata index,
            // followed by a 4-byte length and inline text when the index is 255.
            std::string childName = cursor.Text(cursor.Unsigned(4));
            const auto index = static_cast<uint32_t>(cursor.Unsigned(1));
            std::string childMetaData =
                index == kInlineMetaData ? cursor.Text(cursor.Unsigned(4)) : MetaDataAt(index);
            object.children.push_back(
                ReadObject(children[i], std::move(childName), std::move(childMetaData)));
        }
        // Leftover header bytes mean the entries did not match the number of child slots, so the
        // object is rejected.
        if (!cursor.AtEnd())
        {
            throw std::runtime_error("Alembic object headers do not match its children: " + object.name);
        }
        return object;
    }

    std::vector<PropertyEntry> ReadProperties(uint64_t slot)
    {
        const auto children = file_.Children(slot);
        std::vector<PropertyEntry> properties;
        // An empty group, including slot 0, which OgawaFile::Children returns as empty, means an
        // object without properties.
        if (children.empty())
        {
            return properties;
        }
        const auto headers = file_.Data(children.back());
        Cursor cursor(headers, headers.size());
        // The last child is the header block, which describes the other children in order, one
        // header per property slot.
        for (std::size_t i = 0; i + 1 < children.size(); ++i)
        {
            PropertyEntry property = ReadPropertyHeader(cursor);
            if (property.kind == PropertyEntry::Kind::Compound)
            {
                property.children = ReadProperties(children[i]);
            }
            else
            {
                property.stored = ReadSamples(children[i], property.kind == PropertyEntry::Kind::Array);
            }
            properties.push_back(std::move(property));
        }
        if (!cursor.AtEnd())
        {
            throw std::runtime_error("Alembic property headers do not match the properties");
        }
        return properties;
    }

    PropertyEntry ReadPropertyHeader(Cursor& cursor) const
    {
        PropertyEntry property;
        property.info = static_cast<uint32_t>(cursor.Unsigned(4));
        const uint32_t info = property.info;
        // Bits 0-1 give the kind, 2-3 the size hint, 4-7 the pod, 12-19 the extent and 20-27 the
        // metadata index. For example, info 0x00100005 gives a scalar property with 2-byte fields
        // and metadata index 1.
        const uint32_t hint = (info >> 2) & 0x3;
        const uint32_t type = info & 0x3;
        property.kind = type == 0 ? PropertyEntry::Kind::Compound
                                  : (type == 1 ? PropertyEntry::Kind::Scalar : PropertyEntry::Kind::Array);
        property.metaDataIndex = (info >> 20) & 0xff;
        if (property.kind != PropertyEntry::Kind::Compound)
        {
            property.pod = static_cast<uint8_t>((info >> 4) & 0xf);
            property.extent = static_cast<uint8_t>((info >> 12) & 0xff);
            property.sampleCount = cursor.WithHint(hint);
            // Bit 0x200 means the first and last changed indices are stored. Otherwise, unless
            // 0x800 is set, every sample from index 1 on is taken as changed. With 0x800 set and
            // 0x200 clear, both fields keep the values PropertyEntry starts with.
            if (info & 0x200)
            {
                property.firstChanged = cursor.WithHint(hint);
                property.lastChanged = cursor.WithHint(hint);
            }
            else if (!(info & 0x800))
            {
                property.firstChanged = 1;
                property.lastChanged = property.sampleCount - 1;
            }
            if (info & 0x100)
            {
                // Bit 0x100 means a time sampling index is stored; otherwise the field keeps the
                // value PropertyEntry starts with.
                property.timeSamplingIndex = cursor.WithHint(hint);
            }
        }
        property.name = cursor.Text(cursor.WithHint(hint));
        // Metadata index 255 means the text follows inline, with a length read at the hint width.
        property.metaData = property.metaDataIndex == kInlineMetaData ? cursor.Text(cursor.WithHint(hint))
                                                                      : MetaDataAt(property.metaDataIndex);
        return property;
    }

    std::vector<StoredSample> ReadSamples(uint64_t slot, bool isArray) const
    {
        const auto slots = file_.Children(slot);
        // Array properties use two slots per sample, the data and then its dimensions, so 6 slots
        // give 3 samples.
        const std::size_t step = isArray ? 2 : 1;
        if (slots.size() % step != 0)
        {
            throw std::runtime_error("Alembic array property without its dimensions");
        }
        std::vector<StoredSample> samples;
        for (std::size_t i = 0; i < slots.size(); i += step)
        {
            const auto block = file_.Data(slots[i]);
            StoredSample sample;
            // An empty data block, such as a data slot pointing to position 0, gives a sample with
            // an empty key and no bytes.
            if (!block.empty())
            {
                if (block.size() < 16)
                {
                    throw std::runtime_error("Alembic sample block shorter than its key");
                }
                // The first 16 bytes of a block are the sample's key; the rest is the payload.
                sample.key.assign(block.begin(), block.begin() + 16);
                sample.bytes.assign(block.begin() + 16, block.end());
            }
            if (isArray)
            {
                sample.dimensions = file_.Data(slots[i + 1]);
            }
            samples.push_back(std::move(sample));
        }
        return samples;
    }

    OgawaFile file_;
    std::vector<std::string> indexed_;
};

} // namespace

AlembicArchive ReadAlembicArchive(const std::filesystem::path& path)
{
    return Reader(path).Read();
}

} // namespace zu::testing::alembic
