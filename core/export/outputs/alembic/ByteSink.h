#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zu::dlvo::exporter::alembic
{

// Little-endian appends to a byte vector: the encodings of the archive's headers and tables.
class ByteSink
{
public:
    explicit ByteSink(std::vector<uint8_t>& bytes) : bytes_(&bytes) {}

    void U8(uint8_t value) { bytes_->push_back(value); }
    void U32(uint32_t value) { Integer(value, 4); }
    void U64(uint64_t value) { Integer(value, 8); }
    void F64(double value);
    // 1, 2 or 4 bytes for size hints 0, 1 and 2.
    void U32WithHint(uint32_t value, uint32_t hint);
    void Text(std::string_view text) { bytes_->insert(bytes_->end(), text.begin(), text.end()); }
    void Bytes(const void* data, std::size_t size);

private:
    void Integer(uint64_t value, int byteCount);

    std::vector<uint8_t>* bytes_;
};

} // namespace zu::dlvo::exporter::alembic
