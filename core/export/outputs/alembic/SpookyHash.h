#pragma once

#include "export/outputs/alembic/Digest.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zu::dlvo::exporter::alembic
{

// SpookyHash V2 (Bob Jenkins' public-domain 128-bit hash), incremental form. Alembic hashes property
// and object headers with it. Final does not change the state, so a hash may be read and then fed on.
class SpookyHash
{
public:
    SpookyHash(uint64_t seed1 = 0, uint64_t seed2 = 0);

    void Update(const void* data, std::size_t size);
    Digest Final() const;

    // The 4-word finishing mix; Alembic folds sample keys into a running hash with it.
    static void ShortEnd(uint64_t& h0, uint64_t& h1, uint64_t& h2, uint64_t& h3);

private:
    static constexpr std::size_t kVariables = 12;
    static constexpr std::size_t kBlockSize = kVariables * 8;
    static constexpr std::size_t kBufferSize = 2 * kBlockSize;

    using State = std::array<uint64_t, kVariables>;

    static void Mix(const uint64_t* data, State& s);
    static void End(const uint64_t* data, State& h);
    static Digest Short(const uint8_t* message, std::size_t size, uint64_t seed1, uint64_t seed2);

    std::array<uint64_t, 2 * kVariables> buffer_{};
    State state_{};
    std::size_t length_ = 0;
    std::size_t remainder_ = 0;
};

} // namespace zu::dlvo::exporter::alembic
