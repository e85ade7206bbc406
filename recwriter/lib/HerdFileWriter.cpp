/*
 * Writes one track file: the constructor creates the folders and empties the file. Each Append
 * then encodes one user header with its payload and writes the encoder's header bytes followed by
 * its payload bytes. It keeps running counts of samples and bytes.
 */
#include "HerdFileWriter.h"

#include <stdexcept>

namespace zu::recwriter
{

HerdFileWriter::HerdFileWriter(const std::filesystem::path& file)
    : encoder_(io::encode::DataStreamEncoder::Create())
{
    // create_directories does nothing when the folders already exist, and trunc empties an
    // existing track file.
    std::filesystem::create_directories(file.parent_path());
    stream_.open(file, std::ios::binary | std::ios::trunc);
    if (!stream_)
    {
        throw std::runtime_error("cannot open " + file.string());
    }
}

void HerdFileWriter::Append(const dlvo::UserHeader& userHeader, std::vector<uint8_t> payload)
{
    auto userData = dlvo::UserHeader::Encode(userHeader);
    if (!userData)
    {
        throw std::runtime_error("the user header does not fit the sample header");
    }
    encoder_->Push(std::move(userData), std::make_unique<std::vector<uint8_t>>(std::move(payload)));
    // The pop comes right after the push, so each sample is on disk before the next one is
    // encoded.
    const auto [header, bytes] = encoder_->Pop();
    stream_.write(reinterpret_cast<const char*>(header->data()),
                  static_cast<std::streamsize>(header->size()));
    stream_.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    // One state check after both writes catches a failure in either of them.
    if (!stream_)
    {
        throw std::runtime_error("cannot write a sample");
    }
    ++samples_;
    // Header and payload are counted together, so after successful appends this equals the bytes
    // written to the file.
    bytes_ += header->size() + bytes->size();
}

} // namespace zu::recwriter
