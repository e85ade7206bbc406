#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <streambuf>
#include <string_view>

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

    // The bytes not yet read, for parsers that read in place; Skip consumes count of them
    // (at most the unread count).
    std::string_view Unread() const { return {gptr(), static_cast<std::size_t>(egptr() - gptr())}; }
    void Skip(std::size_t count) { gbump(static_cast<int>(count)); }

private:
    // Kept by value: a span is a view already, and a reference to one would
    // dangle when built from a temporary.
    ByteSpan bytes_;
};

} // namespace zu::srz
