/*
 * Writes metadata maps as key=value text and keeps the archive's table of repeated texts. Use
 * gives indices in order of first use, Find looks them up, and Serialize writes the table.
 */
#include "export/outputs/alembic/MetaData.h"

namespace zu::dlvo::exporter::alembic
{

std::string SerializeMetaData(const MetaData& metaData)
{
    std::string text;
    for (const auto& [key, value] : metaData)
    {
        // The separator goes only between pairs, so {a: 1, b: 2} becomes "a=1;b=2".
        if (!text.empty())
        {
            text += ';';
        }
        text += key;
        text += '=';
        text += value;
    }
    return text;
}

uint32_t MetaDataIndex::Use(const std::string& text)
{
    const uint32_t known = Find(text);
    // A known text keeps its index and the empty text keeps 0. A new text longer than 255 bytes,
    // or one arriving after 254 entries, stays kInline.
    if (known != kInline || text.size() > kMaxTextSize || entries_.size() >= kMaxEntries)
    {
        return known;
    }
    entries_.push_back(text);
    // The index is the size after the push, so the first entry gets 1.
    const auto index = static_cast<uint32_t>(entries_.size());
    indices_.emplace(text, index);
    return index;
}

uint32_t MetaDataIndex::Find(const std::string& text) const
{
    if (text.empty())
    {
        return 0;
    }
    const auto found = indices_.find(text);
    return found == indices_.end() ? kInline : found->second;
}

std::vector<uint8_t> MetaDataIndex::Serialize() const
{
    std::vector<uint8_t> bytes;
    for (const auto& entry : entries_)
    {
        // Use admits only texts of up to 255 bytes, so the size fits in one byte.
        bytes.push_back(static_cast<uint8_t>(entry.size()));
        bytes.insert(bytes.end(), entry.begin(), entry.end());
    }
    return bytes;
}

} // namespace zu::dlvo::exporter::alembic
