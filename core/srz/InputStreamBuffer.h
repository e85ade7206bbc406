#pragma once

#include <cstdint>
#include <span>
#include <streambuf>

namespace zu::srz
{

// Reads a caller's bytes in place through a std::istream. The bytes must
// outlive the buffer and stay unchanged while it is used.
class InputStreamBuffer : public std::streambuf
{
public:
    using ByteSpan = std::span<const uint8_t>;

    explicit InputStreamBuffer(ByteSpan bytes);
    // Refers to the same span and starts again at its first byte.
    InputStreamBuffer(const InputStreamBuffer& other);
    InputStreamBuffer& operator=(const InputStreamBuffer&) = delete;
    ~InputStreamBuffer() override = default;

    // Reading restarts at the first byte.
    void Reset();

private:
    // Kept by value: a span is a view already, and a reference to one would
    // dangle when built from a temporary.
    ByteSpan bytes_;
};

} // namespace zu::srz
