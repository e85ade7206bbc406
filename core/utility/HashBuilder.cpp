/*
 * Wraps an incremental SHA-512 state in a builder whose copies clone the state instead of sharing
 * it. Every state is made through CreateData, which turns any exception into a logged warning and
 * a null state. A builder whose state is null is invalid: Add and GetHash reach the state only
 * through RequireData, which throws. GetHash finishes a copy of the state, so bytes can still be
 * added afterwards, and equality compares digests.
 */
#include "utility/HashBuilder.h"

#include "log/Log.h"

#include <cryptopp/sha.h>

#include <stdexcept>
#include <string_view>

namespace zu::utility
{

namespace
{

constexpr std::string_view kCreateContext = "zu::utility::HashBuilder::Data::Create";

// makeHash builds the CryptoPP object; both it and make_shared may throw, and catch (...) turns
// either failure into one warning under kCreateContext and a null result.
template <class MakeHash>
std::shared_ptr<HashBuilder::Data> CreateData(MakeHash makeHash, std::string_view failureMessage)
{
    try
    {
        return std::make_shared<HashBuilder::Data>(makeHash());
    }
    catch (...)
    {
        zu::log::Log(zu::log::Level::Warning, kCreateContext, failureMessage);
        return nullptr;
    }
}

} // namespace

std::shared_ptr<HashBuilder::Data> HashBuilder::Data::Create()
{
    return CreateData([] { return std::make_unique<CryptoPP::SHA512>(); }, "Failed to create HashBuilder");
}

std::shared_ptr<HashBuilder::Data> HashBuilder::Data::Create(const Data& other)
{
    return CreateData([&other] { return std::make_unique<CryptoPP::SHA512>(other.GetHashObject()); },
                      "Failed to create HashBuilder from another");
}

HashBuilder::Data::Data(std::unique_ptr<CryptoPP::SHA512> hash) : hash_(std::move(hash)) {}

HashBuilder::Data::~Data() = default;

HashBuilder::HashBuilder() : data_(Data::Create()) {}

// Copying an invalid builder gives an invalid copy without throwing; copying a valid one can still
// give an invalid copy when cloning fails.
HashBuilder::HashBuilder(const HashBuilder& other) : data_(other.data_ ? Data::Create(*other.data_) : nullptr)
{
}

// The defaulted move hands the shared_ptr over and leaves the source with a null state, so the
// source is invalid afterwards.
HashBuilder::HashBuilder(HashBuilder&& other) noexcept = default;

HashBuilder& HashBuilder::operator=(const HashBuilder& other)
{
    // Without this check a self-assignment would needlessly clone the state onto itself.
    if (this != &other)
    {
        data_ = other.data_ ? Data::Create(*other.data_) : nullptr;
    }
    return *this;
}

HashBuilder& HashBuilder::operator=(HashBuilder&& other) noexcept = default;

HashBuilder::~HashBuilder() = default;

// The single gate to the state for Add and GetHash.
const HashBuilder::Data& HashBuilder::RequireData() const
{
    if (!data_)
    {
        throw std::runtime_error("HashBuilder::Data is invalid");
    }
    return *data_;
}

HashBuilder& HashBuilder::Add(const uint8_t* bytes, std::size_t size)
{
    RequireData().GetHashObject().Update(bytes, size);
    return *this;
}

HashBuilder& HashBuilder::Add(const char* bytes, std::size_t size)
{
    // The chars are hashed as their raw bytes, so text and byte input with equal content give
    // equal digests.
    return Add(reinterpret_cast<const uint8_t*>(bytes), size);
}

HashBuilder::Hash HashBuilder::GetHash() const
{
    Hash hash{};
    // Finishing a copy leaves this builder's state as it was; the copy's
    // buffers are wiped when it is destroyed.
    CryptoPP::SHA512 finishing(RequireData().GetHashObject());
    finishing.Final(hash.data());
    return hash;
}

bool operator==(const HashBuilder& left, const HashBuilder& right)
{
    // Identity is tested first, so an invalid builder equals itself; comparing two distinct
    // invalid builders throws from GetHash.
    if (&left == &right)
    {
        return true;
    }
    return left.GetHash() == right.GetHash();
}

} // namespace zu::utility
