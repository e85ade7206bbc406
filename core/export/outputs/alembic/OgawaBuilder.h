#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace zu::dlvo::exporter::alembic
{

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
