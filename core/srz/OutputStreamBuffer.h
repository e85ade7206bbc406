#pragma once

#include <cstdint>
#include <memory>
#include <streambuf>
#include <vector>

namespace zu::srz
{

// Appends everything a std::ostream writes to a caller's byte vector. The
// vector must outlive the buffer. There is no put area, so every character
// goes through overflow.
class OutputStreamBuffer : public std::streambuf
{
public:
    using ByteVector = std::vector<uint8_t>;

    // The owning pointer must hold a vector: std::invalid_argument otherwise.
    explicit OutputStreamBuffer(const std::unique_ptr<ByteVector>& bytes);
    explicit OutputStreamBuffer(ByteVector& bytes);
    ~OutputStreamBuffer() override = default;

protected:
    int_type overflow(int_type character) override;

private:
    ByteVector& bytes_;
};

} // namespace zu::srz
