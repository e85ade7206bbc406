/*
 * Parses binary FBX into a Document of nested Nodes. Read checks the magic, takes the version and
 * from it chooses whether record offsets are 32 or 64 bits wide. It then reads top-level node
 * records until an all-zero null record. Each node record gives an absolute end offset, a property
 * count and the property byte length. ReadNode checks each of these against what it actually
 * parsed, and a node with children must end them with its own null record.
 */
#include "zu/testing/fbx/FbxNode.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace zu::testing::fbx
{
namespace
{

// 23 bytes of magic followed by the 4-byte version.
constexpr size_t kHeaderSize = 27;

class BinaryReader
{
public:
    explicit BinaryReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    Document Read()
    {
        if (bytes_.size() < kHeaderSize ||
            std::memcmp(bytes_.data(), "Kaydara FBX Binary  \0\x1a\0", 23) != 0)
            Fail("not a binary FBX header");
        Document document;
        document.binary = true;
        position_ = 23;
        document.version = Scalar<uint32_t>();
        // From version 7500 on, the three offsets in every record header are 8 bytes each instead
        // of 4.
        wide_ = document.version >= 7500;
        while (true)
        {
            const size_t start = position_;
            if (IsNullRecord())
            {
                position_ += NullRecordSize();
                break;
            }
            // position_ is reset to the start of the record before it is read as a node.
            position_ = start;
            document.nodes.push_back(ReadNode());
        }
        // footerOffset is the first byte after the top-level null record.
        document.footerOffset = position_;
        return document;
    }

private:
    [[noreturn]] void Fail(const std::string& message) const
    {
        throw std::runtime_error("binary FBX at byte " + std::to_string(position_) + ": " + message);
    }

    void Need(size_t count) const
    {
        if (position_ + count > bytes_.size())
            Fail("unexpected end of file");
    }

    template <class T>
    T Scalar()
    {
        Need(sizeof(T));
        T value;
        // memcpy avoids unaligned access; the bytes are taken in host byte order.
        std::memcpy(&value, bytes_.data() + position_, sizeof(T));
        position_ += sizeof(T);
        return value;
    }

    uint64_t Offset() { return wide_ ? Scalar<uint64_t>() : Scalar<uint32_t>(); }
    // A null record is as long as a record header: three offsets and the one-byte name length,
    // that is 3 * 8 + 1 = 25 bytes when wide and 3 * 4 + 1 = 13 bytes otherwise.
    size_t NullRecordSize() const { return wide_ ? 25 : 13; }

    bool IsNullRecord() const
    {
        const size_t size = NullRecordSize();
        if (position_ + size > bytes_.size())
            Fail("missing null record");
        for (size_t i = 0; i < size; ++i)
            if (bytes_[position_ + i] != 0)
                return false;
        return true;
    }

    Node ReadNode()
    {
        const uint64_t end = Offset();
        const uint64_t propertyCount = Offset();
        const uint64_t propertyBytes = Offset();
        const uint8_t nameLength = Scalar<uint8_t>();
        // The end offset must lie after the header and within the file; this also means every node
        // moves position_ forward, so the loop in Read ends.
        if (end > bytes_.size() || end <= position_)
            Fail("end offset out of range");
        Need(nameLength);
        Node node;
        node.name.assign(reinterpret_cast<const char*>(bytes_.data() + position_), nameLength);
        position_ += nameLength;
        const size_t propertiesStart = position_;
        for (uint64_t i = 0; i < propertyCount; ++i)
            node.properties.push_back(ReadValue());
        // The properties must take exactly the declared number of bytes.
        if (position_ - propertiesStart != propertyBytes)
            Fail("property byte count of \"" + node.name + "\" does not match");
        if (position_ < end)
        {
            const size_t sentinel = NullRecordSize();
            // Bytes left before end mean the node has children, and those children must leave room
            // for the closing null record.
            if (end - position_ < sentinel)
                Fail("no room for the null record of \"" + node.name + "\"");
            // Children are read until only the null record is left; for a 7400 file these are the
            // last 13 bytes before end.
            while (position_ < end - sentinel)
                node.children.push_back(ReadNode());
            if (!IsNullRecord())
                Fail("null record of \"" + node.name + "\" is not zero");
            position_ += sentinel;
        }
        if (position_ != end)
            Fail("children of \"" + node.name + "\" do not end at its end offset");
        return node;
    }

    template <class T>
    std::vector<T> Array()
    {
        const uint32_t count = Scalar<uint32_t>();
        const uint32_t encoding = Scalar<uint32_t>();
        const uint32_t length = Scalar<uint32_t>();
        Need(length);
        std::vector<T> values(count);
        // The decoded size is count * sizeof(T); for example, three doubles need 24 bytes. With
        // encoding 0, length must equal this size.
        const size_t expected = count * sizeof(T);
        if (encoding == 0)
        {
            if (length != expected)
                Fail("array length does not match its count");
            std::memcpy(values.data(), bytes_.data() + position_, expected);
        }
        else if (encoding == 1)
        {
            // With encoding 1, the data is zlib-compressed and must inflate to exactly the
            // expected number of bytes, straight into the values.
            uLongf inflated = static_cast<uLongf>(expected);
            if (uncompress(reinterpret_cast<Bytef*>(values.data()), &inflated, bytes_.data() + position_,
                           length) != Z_OK ||
                inflated != expected)
                Fail("array does not inflate to its count");
        }
        else
            Fail("unknown array encoding");
        position_ += length;
        return values;
    }

    std::string Text()
    {
        const uint32_t length = Scalar<uint32_t>();
        Need(length);
        std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        return text;
    }

    Value ReadValue()
    {
        // The one-character type code selects the value kind: uppercase codes are single values,
        // 'S' and 'R' are length-prefixed string and raw bytes, and lowercase codes are arrays.
        // 'C' becomes a bool from one byte.
        const char code = Scalar<char>();
        switch (code)
        {
        case 'C':
            return Scalar<uint8_t>() != 0;
        case 'Y':
            return Scalar<int16_t>();
        case 'I':
            return Scalar<int32_t>();
        case 'F':
            return Scalar<float>();
        case 'D':
            return Scalar<double>();
        case 'L':
            return Scalar<int64_t>();
        case 'S':
            return Text();
        case 'R':
        {
            const std::string raw = Text();
            return Bytes{std::vector<uint8_t>(raw.begin(), raw.end())};
        }
        case 'f':
            return Array<float>();
        case 'd':
            return Array<double>();
        case 'l':
            return Array<int64_t>();
        case 'i':
            return Array<int32_t>();
        case 'b':
            return Array<uint8_t>();
        default:
            Fail(std::string("unknown property type '") + code + "'");
        }
    }

    const std::vector<uint8_t>& bytes_;
    size_t position_ = 0;
    bool wide_ = false;
};

} // namespace

Document ReadBinary(const std::vector<uint8_t>& bytes)
{
    return BinaryReader(bytes).Read();
}

} // namespace zu::testing::fbx
