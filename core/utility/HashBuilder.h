#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace CryptoPP
{
class SHA512;
}

namespace zu::utility
{

// Incremental SHA-512. Copies never share a state; a moved-from builder is
// invalid, and its Add and GetHash throw.
class HashBuilder
{
public:
    using Hash = std::array<uint8_t, 64>;

    // The hash state, owned by exactly one builder.
    class Data
    {
    public:
        // A fresh state; null (with a warning logged) when it cannot be made.
        static std::shared_ptr<Data> Create();
        // A copy of other's intermediate state; null (with a warning) on failure.
        static std::shared_ptr<Data> Create(const Data& other);

        explicit Data(std::unique_ptr<CryptoPP::SHA512> hash);
        ~Data();
        Data(const Data&) = delete;
        Data& operator=(const Data&) = delete;

        CryptoPP::SHA512& GetHashObject() const { return *hash_; }

    private:
        std::unique_ptr<CryptoPP::SHA512> hash_;
    };

    HashBuilder();
    HashBuilder(const HashBuilder& other);
    HashBuilder(HashBuilder&& other) noexcept;
    HashBuilder& operator=(const HashBuilder& other);
    HashBuilder& operator=(HashBuilder&& other) noexcept;
    ~HashBuilder();

    HashBuilder& Add(const uint8_t* bytes, std::size_t size);
    HashBuilder& Add(const char* bytes, std::size_t size);

    // The digest of everything added so far; adding may go on afterwards.
    Hash GetHash() const;

    bool IsValid() const { return data_ != nullptr; }

    // The same builder is equal to itself without hashing, even when invalid;
    // otherwise the digests are compared.
    friend bool operator==(const HashBuilder& left, const HashBuilder& right);

private:
    const Data& RequireData() const;

    std::shared_ptr<Data> data_;
};

} // namespace zu::utility
