/*
 * Wraps the bytes of an Ogawa container and takes apart its tree of slots. A slot is an offset
 * with a marker bit that tells data from group. A group holds an 8-byte child count followed by
 * one 8-byte slot per child, and a data block holds an 8-byte size followed by the bytes. The
 * constructor reads the whole file into memory and checks the header before any other call. Every
 * read is bounds-checked against the buffer and throws std::runtime_error when a value would reach
 * past its end.
 */
#include "zu/testing/alembic/OgawaFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zu::testing::alembic
{

namespace
{

// The header is 16 bytes: the "Ogawa" magic at offset 0, the frozen flag at offset 5, and the root
// group slot at offset 8.
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kFrozenOffset = 5;

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw std::runtime_error("cannot open " + path.string());
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

OgawaFile::OgawaFile(const std::filesystem::path& path) : OgawaFile(ReadBytes(path)) {}

OgawaFile::OgawaFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes))
{
    CheckHeader();
}

void OgawaFile::CheckHeader()
{
    if (bytes_.size() < kHeaderSize || std::memcmp(bytes_.data(), "Ogawa", 5) != 0)
    {
        throw std::runtime_error("not an Ogawa file");
    }
    if (bytes_[kFrozenOffset] != 0xFF)
    {
        throw std::runtime_error("Ogawa file is not frozen (incomplete)");
    }
    // The root must be a non-zero group slot with at least its 8-byte count inside the file.
    root_ = ReadU64(8);
    if (root_ == 0 || IsData(root_) || root_ + 8 > bytes_.size())
    {
        throw std::runtime_error("Ogawa root group is invalid");
    }
}

uint64_t OgawaFile::ReadU64(uint64_t position) const
{
    // Checked in two parts so that position + 8 cannot wrap around for offsets near the top of the
    // 64-bit range.
    if (position > bytes_.size() || bytes_.size() - position < 8)
    {
        throw std::runtime_error("Ogawa read past the end of the file");
    }
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
    {
        value |= static_cast<uint64_t>(bytes_[position + i]) << (8 * i);
    }
    return value;
}

std::vector<uint64_t> OgawaFile::Children(uint64_t groupSlot) const
{
    if (IsData(groupSlot))
    {
        throw std::runtime_error("Ogawa slot is data, not a group");
    }
    // Slot 0 stands for an empty group and has no count in the file.
    if (groupSlot == 0)
    {
        return {};
    }
    const uint64_t count = ReadU64(groupSlot);
    // The count is limited by the bytes left before the children are read, so a corrupt count
    // fails here instead of reading past the end or asking for a huge vector.
    if (count > (bytes_.size() - groupSlot) / 8)
    {
        throw std::runtime_error("Ogawa group runs past the end of the file");
    }
    std::vector<uint64_t> children;
    for (uint64_t i = 0; i < count; ++i)
    {
        children.push_back(ReadU64(groupSlot + 8 + 8 * i));
    }
    return children;
}

std::vector<uint8_t> OgawaFile::Data(uint64_t dataSlot) const
{
    if (!IsData(dataSlot))
    {
        throw std::runtime_error("Ogawa slot is a group, not data");
    }
    // The marker bit is cleared to get the byte offset; offset 0 stands for an empty data block.
    const uint64_t position = dataSlot & ~kDataBit;
    if (position == 0)
    {
        return {};
    }
    const uint64_t size = ReadU64(position);
    // ReadU64 has already made sure that position + 8 fits in the buffer, so this subtraction
    // cannot wrap around.
    if (size > bytes_.size() - position - 8)
    {
        throw std::runtime_error("Ogawa data runs past the end of the file");
    }
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(position + 8);
    return std::vector<uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(size));
}

} // namespace zu::testing::alembic
