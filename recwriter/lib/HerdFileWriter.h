#pragma once

#include "io/DataStreamEncoder.h"
#include "io/UserHeader.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace zu::recwriter
{

// Appends samples to a ".herd" file as the recording application does: user header and payload go
// through the data-stream encoder, which adds magic, size and digest.
class HerdFileWriter
{
public:
    // Creates the file's folders and starts the file empty.
    explicit HerdFileWriter(const std::filesystem::path& file);

    // std::runtime_error when the user header does not fit or the file cannot be written.
    void Append(const dlvo::UserHeader& userHeader, std::vector<uint8_t> payload);

    uint64_t GetSampleCount() const { return samples_; }
    uint64_t GetByteCount() const { return bytes_; }

private:
    std::ofstream stream_;
    std::shared_ptr<io::encode::DataStreamEncoder> encoder_;
    uint64_t samples_ = 0;
    uint64_t bytes_ = 0;
};

} // namespace zu::recwriter
