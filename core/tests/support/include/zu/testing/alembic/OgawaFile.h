#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zu::testing::alembic
{

// An Ogawa container read whole into memory, for tests. The constructor refuses (throws
// std::runtime_error) a file without the "Ogawa" magic, one whose frozen flag is not set (its writer did
// not finish) or whose root lies outside the file. Slots are the u64 entries of a group: the top bit
// marks data; 0 is the empty group and 0x8000000000000000 empty data.
class OgawaFile
{
public:
    static constexpr uint64_t kDataBit = 0x8000000000000000ULL;

    explicit OgawaFile(const std::filesystem::path& path);
    explicit OgawaFile(std::vector<uint8_t> bytes);

    uint64_t RootSlot() const { return root_; }
    static bool IsData(uint64_t slot) { return (slot & kDataBit) != 0; }

    // The slots of a group (none for the empty group); throws for a data slot or one out of range.
    std::vector<uint64_t> Children(uint64_t groupSlot) const;
    // The bytes of a data block (none for empty data); throws for a group slot or one out of range.
    std::vector<uint8_t> Data(uint64_t dataSlot) const;

private:
    uint64_t ReadU64(uint64_t position) const;
    void CheckHeader();

    std::vector<uint8_t> bytes_;
    uint64_t root_ = 0;
};

} // namespace zu::testing::alembic
