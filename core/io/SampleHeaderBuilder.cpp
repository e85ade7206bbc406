/*
 * Builds a sample header in layout order: the 64-bit magic at 0, the payload size at 8, the hash
 * of the payload at 16, and the user data at 80. Bytes not written are left as make_unique
 * value-initialised them.
 */
#include "io/SampleHeaderBuilder.h"

#include "utility/HashBuilder.h"

#include <algorithm>

namespace zu::io::encode
{

std::unique_ptr<SampleHeaderBlock> BuildSampleHeader(const UserDataBlock* userData,
                                                     const std::vector<uint8_t>* payload)
{
    if (userData == nullptr || payload == nullptr)
    {
        return nullptr;
    }
    auto header = std::make_unique<SampleHeaderBlock>();
    WriteInt64(header->data() + kMagicOffset, kSampleMagic);
    // The size is the payload's byte count, stored as int64.
    WriteInt64(header->data() + kPayloadSizeOffset, static_cast<int64_t>(payload->end() - payload->begin()));
    utility::HashBuilder hash;
    hash.Add(payload->data(), payload->size());
    const utility::HashBuilder::Hash digest = hash.GetHash();
    // The digest starts at kDigestOffset, ahead of the user data at 80.
    std::copy(digest.begin(), digest.end(), header->begin() + kDigestOffset);
    std::copy(userData->begin(), userData->end(), header->begin() + kUserDataOffset);
    return header;
}

std::unique_ptr<SampleHeaderBlock> CopySampleHeader(const SampleHeaderBlock& header)
{
    // An independent copy.
    return std::make_unique<SampleHeaderBlock>(header);
}

} // namespace zu::io::encode
