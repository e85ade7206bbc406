#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::alembic
{

// Metadata of an archive, object or property: key=value pairs, serialised sorted by key and joined by
// ";" ("" when empty).
using MetaData = std::map<std::string, std::string>;

std::string SerializeMetaData(const MetaData& metaData);

// The archive's table of repeated metadata texts. Headers refer to an entry by a one-byte index: 0 is
// the empty text, 1..254 the entries in order of first use, 255 a text written inline (256 bytes or
// longer, or no room left).
class MetaDataIndex
{
public:
    static constexpr uint32_t kInline = 255;

    // The index of the text, adding it on first use when it qualifies.
    uint32_t Use(const std::string& text);
    // The index already given to the text (kInline when it has none).
    uint32_t Find(const std::string& text) const;
    // The table as the archive stores it: per entry a size byte and the text.
    std::vector<uint8_t> Serialize() const;
    bool Empty() const { return entries_.empty(); }

private:
    static constexpr std::size_t kMaxEntries = 254;
    static constexpr std::size_t kMaxTextSize = 255;

    std::vector<std::string> entries_;
    std::map<std::string, uint32_t> indices_;
};

} // namespace zu::dlvo::exporter::alembic
