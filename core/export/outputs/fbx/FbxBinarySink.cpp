/*
 * Serializes FBX nodes into the binary layout, collecting bytes in buffer_ and writing them to the
 * stream once it passes a megabyte. Offset() gives the absolute file position: the flushed count
 * plus what is still buffered. BeginNode writes a header with a zero end offset, appends the
 * properties, patches their byte length and records the header position. EndNode adds the null
 * record where needed and patches the end offset. A patch whose target was already flushed is kept
 * in deferredPatches_ and applied by seeking in Finish, after the footer is out.
 */
#include "export/outputs/fbx/FbxBinarySink.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace zu::dlvo::exporter::fbx
{
namespace
{

constexpr char kMagic[] = "Kaydara FBX Binary  ";
// Thirteen zero bytes: the three 32-bit header fields and the one-byte name length of a header
// with an empty name.
constexpr size_t kNullRecordSize = 13;
// Flush threshold of 1 MiB (1048576 bytes); checked only after a node begins or ends.
constexpr size_t kFlushThreshold = size_t{1} << 20;
// Arrays shorter than this are stored plain: deflating a few values only adds bytes.
constexpr size_t kMinimumCompressedCount = 16;

constexpr std::array<uint8_t, 16> kFooterId = {0xfa, 0xbc, 0xab, 0x09, 0xd0, 0xc8, 0xd4, 0x66,
                                               0xb1, 0x76, 0xfb, 0x83, 0x1c, 0xf7, 0x26, 0x7e};
constexpr std::array<uint8_t, 16> kFooterMagic = {0xf8, 0x5a, 0x8c, 0x6a, 0xde, 0xf5, 0xd9, 0x7e,
                                                  0xec, 0xe9, 0x0c, 0xe3, 0x75, 0x8f, 0x29, 0x0b};

std::vector<uint8_t> Deflate(const void* data, size_t size)
{
    // compressBound gives the worst-case zlib output size; compress2 lowers capacity to the real
    // size, which the resize then keeps.
    uLongf capacity = compressBound(static_cast<uLong>(size));
    std::vector<uint8_t> compressed(capacity);
    if (compress2(compressed.data(), &capacity, static_cast<const Bytef*>(data), static_cast<uLong>(size),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
    {
        throw FbxWriteError("array compression failed");
    }
    compressed.resize(capacity);
    return compressed;
}

} // namespace

FbxBinarySink::FbxBinarySink(std::ostream& out, bool compressArrays, uint64_t offsetLimit)
    : out_(out), compressArrays_(compressArrays), offsetLimit_(std::min(offsetLimit, kMaxOffset))
{
    // The headroom lets the usual append past the threshold fit without reallocating; a single
    // large array still grows the buffer.
    buffer_.reserve(kFlushThreshold + 4096);
    // The magic, the 0x1a 0x00 marker and the version put 27 bytes before the first node.
    Append(kMagic, sizeof kMagic); // 20 characters and the terminating zero
    const uint8_t marker[2] = {0x1a, 0x00};
    Append(marker, sizeof marker);
    AppendScalar<uint32_t>(kVersion);
}

uint32_t FbxBinarySink::CheckedOffset(uint64_t offset) const
{
    // At or below offsetLimit_, which never exceeds kMaxOffset, the narrowing cast below keeps
    // every bit.
    if (offset > offsetLimit_)
    {
        throw FbxWriteError("the document exceeds the 32-bit offsets of the format");
    }
    return static_cast<uint32_t>(offset);
}

void FbxBinarySink::Append(const void* data, size_t size)
{
    // An empty payload returns early, so memcpy is never handed the data pointer of an empty
    // container.
    if (size == 0)
    {
        return;
    }
    const size_t at = buffer_.size();
    // resize can move the buffer, so nothing keeps pointers into it; PatchOffset works from
    // absolute offsets instead.
    buffer_.resize(at + size);
    std::memcpy(buffer_.data() + at, data, size);
}

template <class T>
void FbxBinarySink::AppendArray(char code, const std::vector<T>& values)
{
    static_assert(std::is_trivially_copyable_v<T>);
    // Array layout: type code, element count, encoding (1 deflated, 0 plain), payload length,
    // payload. For example, 10 floats are stored plain with length 40; 20 floats with compression
    // on are deflated from 80 bytes.
    AppendScalar<char>(code);
    AppendScalar<uint32_t>(CheckedOffset(values.size()));
    const size_t byteCount = values.size() * sizeof(T);
    if (compressArrays_ && values.size() >= kMinimumCompressedCount)
    {
        const std::vector<uint8_t> compressed = Deflate(values.data(), byteCount);
        AppendScalar<uint32_t>(1);
        AppendScalar<uint32_t>(CheckedOffset(compressed.size()));
        Append(compressed.data(), compressed.size());
        return;
    }
    AppendScalar<uint32_t>(0);
    AppendScalar<uint32_t>(CheckedOffset(byteCount));
    Append(values.data(), byteCount);
}

void FbxBinarySink::AppendProperty(const FbxValue& value)
{
    // The type code comes from the shared TypeCode helper; each branch writes it first.
    const char code = TypeCode(value);
    std::visit(
        [&](const auto& v)
        {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
            {
                AppendScalar<char>(code);
                // A boolean is one byte, 1 or 0.
                AppendScalar<uint8_t>(v ? 1 : 0);
            }
            else if constexpr (std::is_arithmetic_v<T>)
            {
                AppendScalar<char>(code);
                // Other scalars are copied as their raw bytes, with the size of their own type.
                AppendScalar<T>(v);
            }
            else if constexpr (std::is_same_v<T, std::string>)
            {
                AppendScalar<char>(code);
                // Strings carry a 32-bit length and no terminator, so the zero byte inside a
                // binary ObjectName is counted and kept.
                AppendScalar<uint32_t>(CheckedOffset(v.size()));
                Append(v.data(), v.size());
            }
            else if constexpr (std::is_same_v<T, FbxBytes>)
            {
                AppendScalar<char>(code);
                AppendScalar<uint32_t>(CheckedOffset(v.bytes.size()));
                Append(v.bytes.data(), v.bytes.size());
            }
            else
            {
                AppendArray(code, v);
            }
        },
        value);
}

void FbxBinarySink::BeginNode(std::string_view name, const std::vector<FbxValue>& properties, NodeScope scope)
{
    // The name length is stored in one byte, so 255 is the longest name.
    if (name.size() > 255)
    {
        throw FbxWriteError("node name longer than 255 bytes");
    }
    if (!open_.empty())
    {
        // Flags the parent, so its EndNode writes the null record that ends a nested list.
        open_.back().hasChildren = true;
    }

    const uint64_t header = Offset();
    // The header position is checked before anything is appended, so a node starting past the
    // limit throws without writing.
    CheckedOffset(header);
    AppendScalar<uint32_t>(0); // end offset, patched by EndNode
    AppendScalar<uint32_t>(static_cast<uint32_t>(properties.size()));
    AppendScalar<uint32_t>(0); // property bytes, patched below
    AppendScalar<uint8_t>(static_cast<uint8_t>(name.size()));
    Append(name.data(), name.size());
    const uint64_t propertiesStart = Offset();
    for (const FbxValue& property : properties)
    {
        AppendProperty(property);
    }
    // The header is still in the buffer: nothing is flushed between here and the header's append.
    PatchOffset(header + 8, CheckedOffset(Offset() - propertiesStart));
    // The header position is kept for EndNode. The flush comes only after the header is fully
    // patched.
    open_.push_back({header, false, scope == NodeScope::Always || properties.empty()});
    FlushIfLarge();
}

void FbxBinarySink::EndNode()
{
    const OpenNode node = open_.back();
    open_.pop_back();
    // A nested list, empty or not, ends with the null record.
    if (node.hasChildren || node.scoped)
    {
        // The end offset is taken after the null record, so it points past the whole node,
        // children included.
        AppendNullRecord();
    }
    PatchOffset(node.headerOffset, CheckedOffset(Offset()));
    FlushIfLarge();
}

void FbxBinarySink::AppendNullRecord()
{
    const uint8_t zeros[kNullRecordSize] = {};
    Append(zeros, sizeof zeros);
}

void FbxBinarySink::PatchOffset(uint64_t offset, uint32_t value)
{
    // An unflushed position lies at offset minus flushedBytes_ in the buffer: with 1048600 bytes
    // flushed, offset 1048700 is buffer index 100. The headers of nodes spanning a flush land in
    // the else branch.
    if (offset >= flushedBytes_)
    {
        std::memcpy(buffer_.data() + (offset - flushedBytes_), &value, sizeof value);
    }
    else
    {
        deferredPatches_.push_back({offset, value});
    }
}

void FbxBinarySink::FlushIfLarge()
{
    if (buffer_.size() >= kFlushThreshold)
    {
        Flush();
    }
}

void FbxBinarySink::Flush()
{
    out_.write(reinterpret_cast<const char*>(buffer_.data()), static_cast<std::streamsize>(buffer_.size()));
    if (!out_)
    {
        throw FbxWriteError("write failed");
    }
    flushedBytes_ += buffer_.size();
    buffer_.clear();
}

void FbxBinarySink::Finish()
{
    if (!open_.empty())
    {
        throw FbxWriteError("unclosed node");
    }
    // The null record closes the top-level list before the footer.
    AppendNullRecord();
    Append(kFooterId.data(), kFooterId.size());
    const uint8_t zeros[120] = {};
    Append(zeros, 4);
    // Pads to a multiple of 16; at offset 1000 this adds 8 zero bytes, and at an offset already
    // aligned it adds a full 16.
    Append(zeros, 16 - Offset() % 16);
    AppendScalar<uint32_t>(kVersion);
    Append(zeros, 120);
    Append(kFooterMagic.data(), kFooterMagic.size());
    // The final file size must fit the limit too.
    CheckedOffset(Offset());
    Flush();

    // The deferred patches target bytes already in the stream, so each one is written with a seek
    // back to its offset.
    for (const Patch& patch : deferredPatches_)
    {
        out_.seekp(static_cast<std::streamoff>(patch.offset));
        out_.write(reinterpret_cast<const char*>(&patch.value), sizeof patch.value);
    }
    // Seeks back to the end so the stream is left positioned after the footer.
    out_.seekp(0, std::ios::end);
    out_.flush();
    if (!out_)
    {
        throw FbxWriteError("write failed");
    }
}

std::string FbxBinarySink::ObjectName(std::string_view objectClass, std::string_view name) const
{
    // The binary form is name, a zero byte, 0x01, then class, for example "cam", 0, 1, "Model".
    std::string joined(name);
    joined.push_back('\0');
    joined.push_back('\x01');
    joined.append(objectClass);
    return joined;
}

} // namespace zu::dlvo::exporter::fbx
