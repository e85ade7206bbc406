/*
 * Computes a 128-bit hash of data fed in pieces. Update holds input in buffer_ until 192 bytes
 * have arrived in total. From then on it mixes whole 96-byte blocks into the 12-word state with
 * Mix and keeps any tail in buffer_. Final works on copies: it mixes a remaining full block, pads
 * the last one and finishes it with End. When the total stays under 192 bytes, Final hashes
 * buffer_ with Short, a four-word path that ends in ShortEnd and starts from the two seeds in
 * state_[0] and state_[1].
 */
#include "export/outputs/alembic/Hashes.h"

#include <cstring>

namespace zu::dlvo::exporter::alembic
{

namespace
{

// A constant that is not zero, odd, and has an irregular bit pattern.
constexpr uint64_t kConstant = 0xdeadbeefdeadbeefULL;

// bits must lie in 1..63, since a shift by 64 is undefined; every call in this file passes 5 to
// 63.
constexpr uint64_t Rot(uint64_t x, int bits)
{
    return (x << bits) | (x >> (64 - bits));
}

// memcpy lets the pointer have any alignment and reads the bytes in the machine's byte order;
// Load32 does the same for four bytes.
uint64_t Load64(const uint8_t* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

uint32_t Load32(const uint8_t* bytes)
{
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

// Short's mixing round: each line rotates one word, adds the next one to it and xors the result
// into the word two places along, with indices modulo 4.
void ShortMix(uint64_t& h0, uint64_t& h1, uint64_t& h2, uint64_t& h3)
{
    // clang-format off
    h2 = Rot(h2, 50); h2 += h3; h0 ^= h2;
    h3 = Rot(h3, 52); h3 += h0; h1 ^= h3;
    h0 = Rot(h0, 30); h0 += h1; h2 ^= h0;
    h1 = Rot(h1, 41); h1 += h2; h3 ^= h1;
    h2 = Rot(h2, 54); h2 += h3; h0 ^= h2;
    h3 = Rot(h3, 48); h3 += h0; h1 ^= h3;
    h0 = Rot(h0, 38); h0 += h1; h2 ^= h0;
    h1 = Rot(h1, 37); h1 += h2; h3 ^= h1;
    h2 = Rot(h2, 62); h2 += h3; h0 ^= h2;
    h3 = Rot(h3, 34); h3 += h0; h1 ^= h3;
    h0 = Rot(h0, 5);  h0 += h1; h2 ^= h0;
    h1 = Rot(h1, 36); h1 += h2; h3 ^= h1;
    // clang-format on
}

// One finishing round over all twelve words: line j adds word j+1 into word j+11, xors that into
// word j+2 and rotates word j+1, with indices modulo 12.
void EndPartial(std::array<uint64_t, 12>& h)
{
    // clang-format off
    h[11] += h[1];  h[2] ^= h[11];  h[1] = Rot(h[1], 44);
    h[0] += h[2];   h[3] ^= h[0];   h[2] = Rot(h[2], 15);
    h[1] += h[3];   h[4] ^= h[1];   h[3] = Rot(h[3], 34);
    h[2] += h[4];   h[5] ^= h[2];   h[4] = Rot(h[4], 21);
    h[3] += h[5];   h[6] ^= h[3];   h[5] = Rot(h[5], 38);
    h[4] += h[6];   h[7] ^= h[4];   h[6] = Rot(h[6], 33);
    h[5] += h[7];   h[8] ^= h[5];   h[7] = Rot(h[7], 10);
    h[6] += h[8];   h[9] ^= h[6];   h[8] = Rot(h[8], 13);
    h[7] += h[9];   h[10] ^= h[7];  h[9] = Rot(h[9], 38);
    h[8] += h[10];  h[11] ^= h[8];  h[10] = Rot(h[10], 53);
    h[9] += h[11];  h[0] ^= h[9];   h[11] = Rot(h[11], 42);
    h[10] += h[0];  h[1] ^= h[10];  h[0] = Rot(h[0], 54);
    // clang-format on
}

} // namespace

// Only the seeds are stored here; the other ten words stay zero until Update first overflows the
// buffer and spreads the seeds over all twelve.
SpookyHash::SpookyHash(uint64_t seed1, uint64_t seed2)
{
    state_[0] = seed1;
    state_[1] = seed2;
}

void SpookyHash::ShortEnd(uint64_t& h0, uint64_t& h1, uint64_t& h2, uint64_t& h3)
{
    // clang-format off
    h3 ^= h2; h2 = Rot(h2, 15); h3 += h2;
    h0 ^= h3; h3 = Rot(h3, 52); h0 += h3;
    h1 ^= h0; h0 = Rot(h0, 26); h1 += h0;
    h2 ^= h1; h1 = Rot(h1, 51); h2 += h1;
    h3 ^= h2; h2 = Rot(h2, 28); h3 += h2;
    h0 ^= h3; h3 = Rot(h3, 9);  h0 += h3;
    h1 ^= h0; h0 = Rot(h0, 47); h1 += h0;
    h2 ^= h1; h1 = Rot(h1, 54); h2 += h1;
    h3 ^= h2; h2 = Rot(h2, 32); h3 += h2;
    h0 ^= h3; h3 = Rot(h3, 25); h0 += h3;
    h1 ^= h0; h0 = Rot(h0, 63); h1 += h0;
    // clang-format on
}

void SpookyHash::Mix(const uint64_t* data, State& s)
{
    // Each step i: add a word, cross two neighbours, rotate, and feed the next one.
    static constexpr int kRotations[kVariables] = {11, 32, 43, 31, 17, 28, 39, 57, 55, 54, 22, 46};
    for (std::size_t i = 0; i < kVariables; ++i)
    {
        s[i] += data[i];
        s[(i + 2) % kVariables] ^= s[(i + 10) % kVariables];
        s[(i + 11) % kVariables] ^= s[i];
        s[i] = Rot(s[i], kRotations[i]);
        s[(i + 11) % kVariables] += s[(i + 1) % kVariables];
    }
}

void SpookyHash::End(const uint64_t* data, State& h)
{
    for (std::size_t i = 0; i < kVariables; ++i)
    {
        h[i] += data[i];
    }
    EndPartial(h);
    EndPartial(h);
    EndPartial(h);
}

Digest SpookyHash::Short(const uint8_t* message, std::size_t size, uint64_t seed1, uint64_t seed2)
{
    std::size_t remainder = size % 32;
    uint64_t a = seed1;
    uint64_t b = seed2;
    uint64_t c = kConstant;
    uint64_t d = kConstant;
    const uint8_t* p = message;

    // Up to 15 bytes skip straight to the tail with remainder equal to size; for 16..31 bytes the
    // loop runs zero times and the 16-byte step takes the first half.
    if (size > 15)
    {
        const uint8_t* end = message + (size / 32) * 32;
        for (; p < end; p += 32)
        {
            c += Load64(p);
            d += Load64(p + 8);
            ShortMix(a, b, c, d);
            a += Load64(p + 16);
            b += Load64(p + 24);
        }
        if (remainder >= 16)
        {
            c += Load64(p);
            d += Load64(p + 8);
            ShortMix(a, b, c, d);
            p += 16;
            remainder -= 16;
        }
    }

    // Final only passes lengths below 192, so the whole length fits in d's top byte; inputs that
    // differ only in trailing zero bytes still feed different values into d.
    d += static_cast<uint64_t>(size) << 56;
    if (remainder == 0)
    {
        c += kConstant;
        d += kConstant;
    }
    else if (remainder >= 12)
    {
        // Bytes 0..7 go to c, bytes 8..11 as one word and 12..14 byte by byte to d.
        for (std::size_t i = remainder; i-- > 12;)
        {
            d += static_cast<uint64_t>(p[i]) << (8 * (i - 8));
        }
        d += Load32(p + 8);
        c += Load64(p);
    }
    else if (remainder >= 8)
    {
        for (std::size_t i = remainder; i-- > 8;)
        {
            d += static_cast<uint64_t>(p[i]) << (8 * (i - 8));
        }
        c += Load64(p);
    }
    else if (remainder >= 4)
    {
        for (std::size_t i = remainder; i-- > 4;)
        {
            c += static_cast<uint64_t>(p[i]) << (8 * i);
        }
        c += Load32(p);
    }
    else
    {
        for (std::size_t i = remainder; i-- > 0;)
        {
            c += static_cast<uint64_t>(p[i]) << (8 * i);
        }
    }
    ShortEnd(a, b, c, d);
    return Digest{a, b};
}

// Example: with 50 bytes buffered and 300 given, newLength is 350, so 142 bytes complete the
// buffer and are mixed as two blocks, one more 96-byte block is mixed from the input, and 62 bytes
// stay in buffer_.
void SpookyHash::Update(const void* data, std::size_t size)
{
    const auto* message = static_cast<const uint8_t*>(data);
    auto* buffer = reinterpret_cast<uint8_t*>(buffer_.data());
    const std::size_t newLength = size + remainder_;

    // Short messages are only buffered; they are hashed by the short form at the end.
    if (newLength < kBufferSize)
    {
        if (size > 0)
        {
            std::memcpy(buffer + remainder_, message, size);
        }
        length_ += size;
        remainder_ = newLength;
        return;
    }

    State h;
    // On the first overflow the twelve words repeat seed1, seed2, kConstant; later calls continue
    // from state_.
    if (length_ < kBufferSize)
    {
        for (std::size_t i = 0; i < kVariables; ++i)
        {
            h[i] = i % 3 == 0 ? state_[0] : (i % 3 == 1 ? state_[1] : kConstant);
        }
    }
    else
    {
        h = state_;
    }
    length_ += size;

    if (remainder_ > 0)
    {
        const std::size_t prefix = kBufferSize - remainder_;
        std::memcpy(buffer + remainder_, message, prefix);
        Mix(buffer_.data(), h);
        Mix(buffer_.data() + kVariables, h);
        message += prefix;
        size -= prefix;
    }

    uint64_t block[kVariables];
    while (size >= kBlockSize)
    {
        std::memcpy(block, message, kBlockSize);
        Mix(block, h);
        message += kBlockSize;
        size -= kBlockSize;
    }

    remainder_ = size;
    if (size > 0)
    {
        std::memcpy(buffer, message, size);
    }
    // state_ is written only here, and after that length_ is at least 192, so Final's short path
    // always still finds the seeds in state_[0] and state_[1].
    state_ = h;
}

Digest SpookyHash::Final() const
{
    if (length_ < kBufferSize)
    {
        return Short(reinterpret_cast<const uint8_t*>(buffer_.data()), length_, state_[0], state_[1]);
    }

    auto buffer = buffer_;
    uint64_t* data = buffer.data();
    std::size_t remainder = remainder_;
    State h = state_;

    // Up to 191 bytes can be buffered, so a full block may need mixing before the padded one; for
    // example, 130 bytes leave 34 for the last block.
    if (remainder >= kBlockSize)
    {
        Mix(data, h);
        data += kVariables;
        remainder -= kBlockSize;
    }

    // The last block: zero-padded, its final byte holding how many bytes were real.
    auto* tail = reinterpret_cast<uint8_t*>(data);
    std::memset(tail + remainder, 0, kBlockSize - remainder);
    tail[kBlockSize - 1] = static_cast<uint8_t>(remainder);
    End(data, h);
    return Digest{h[0], h[1]};
}

} // namespace zu::dlvo::exporter::alembic
