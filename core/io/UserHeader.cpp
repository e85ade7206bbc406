#include "io/UserHeader.h"

#include "io/UserHeaderArchive.h"
#include "io/UserHeaderText.h"
#include "srz/LoadArchive.h"
#include "srz/SaveArchive.h"

#include <algorithm>

namespace zu::dlvo
{

namespace
{

// Fills the header from the user data; whether every field was read.
bool ReadUserHeader(const uint8_t* userData, UserHeader& userHeader)
{
    if (userData == nullptr)
    {
        return false;
    }
    const std::span<const uint8_t> block(userData, io::kUserDataSize);
    // Opening a text archive costs more than reading the few values of the writer's plain form.
    if (ReadPlainUserHeaderText(block, userHeader))
    {
        return true;
    }
    // The archive is opened inside LoadArchive, so bytes that hold no archive are logged and leave the
    // defaults instead of throwing at the caller.
    return srz::LoadArchive(block, userHeader);
}

} // namespace

UserHeader UserHeader::Decode(const uint8_t* userData)
{
    UserHeader userHeader;
    ReadUserHeader(userData, userHeader);
    return userHeader;
}

std::optional<UserHeader> UserHeader::DecodeWhole(const uint8_t* userData)
{
    UserHeader userHeader;
    if (!ReadUserHeader(userData, userHeader))
    {
        return std::nullopt;
    }
    return userHeader;
}

std::unique_ptr<io::UserDataBlock> UserHeader::Encode(const UserHeader& userHeader)
{
    std::vector<uint8_t> text;
    srz::SaveArchive(text, userHeader);
    return MakeUserDataBlock(text);
}

std::unique_ptr<io::UserDataBlock> MakeUserDataBlock(std::span<const uint8_t> text)
{
    if (text.size() > static_cast<std::size_t>(io::kUserDataSize))
    {
        return nullptr;
    }
    auto block = AllocateUserData();
    std::copy(text.begin(), text.end(), block->begin());
    return block;
}

std::unique_ptr<io::UserDataBlock> AllocateUserData()
{
    return std::make_unique<io::UserDataBlock>();
}

std::unique_ptr<std::vector<uint8_t>> AllocatePayload()
{
    return std::make_unique<std::vector<uint8_t>>();
}

} // namespace zu::dlvo
