#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace zu::dlvo::exporter::alembic
{

// Little-endian appends to a byte vector: the encodings of the archive's headers and tables.
class ByteSink
{
public:
    explicit ByteSink(std::vector<uint8_t>& bytes) : bytes_(&bytes) {}

    void U8(uint8_t value) { bytes_->push_back(value); }
    void U32(uint32_t value) { Integer(value, 4); }
    void U64(uint64_t value) { Integer(value, 8); }
    void F64(double value);
    // 1, 2 or 4 bytes for size hints 0, 1 and 2.
    void U32WithHint(uint32_t value, uint32_t hint);
    void Text(std::string_view text) { bytes_->insert(bytes_->end(), text.begin(), text.end()); }
    void Bytes(const void* data, std::size_t size);

private:
    void Integer(uint64_t value, int byteCount);

    std::vector<uint8_t>* bytes_;
};

// Lays out an Ogawa container in memory. Children are written before the groups that list them; a
// group is a u64 count and u64 slots, a data block a u64 size and its bytes. A slot with the top bit set
// points at data; 0 is the empty group and kEmptyData empty data. The 16-byte header ("Ogawa", frozen
// byte, version 0x0001, root position) starts unfrozen: readers refuse the archive until FrozenOffset
// holds 0xFF, which the file writer sets as its very last write.
class OgawaBuilder
{
public:
    static constexpr uint64_t kEmptyGroup = 0;
    static constexpr uint64_t kEmptyData = 0x8000000000000000ULL;
    static constexpr std::size_t kFrozenOffset = 5;
    static constexpr uint8_t kFrozen = 0xFF;

    OgawaBuilder();

    // A data block made of the parts one after the other; its slot (kEmptyData when empty).
    uint64_t AddData(std::initializer_list<std::span<const uint8_t>> parts);
    uint64_t AddData(std::span<const uint8_t> bytes) { return AddData({bytes}); }
    // A group of the given slots; its slot (kEmptyGroup when it has none).
    uint64_t AddGroup(std::span<const uint64_t> slots);
    // Points the header at the root group and returns the whole container, still unfrozen.
    std::vector<uint8_t> Finish(uint64_t rootGroup);

private:
    std::vector<uint8_t> bytes_;
};

} // namespace zu::dlvo::exporter::alembic
