/*
 * Gives a std::ostream a sink that appends each character to a byte vector held by reference; the
 * owning-pointer constructor checks that there is a vector and then hands it to the reference one.
 */
#include "srz/OutputStreamBuffer.h"

#include <stdexcept>

namespace zu::srz
{

namespace
{
OutputStreamBuffer::ByteVector& RequireVector(const std::unique_ptr<OutputStreamBuffer::ByteVector>& bytes)
{
    if (!bytes)
    {
        throw std::invalid_argument("OutputStreamBuffer needs a byte vector");
    }
    return *bytes;
}
} // namespace

OutputStreamBuffer::OutputStreamBuffer(const std::unique_ptr<ByteVector>& bytes)
    : OutputStreamBuffer(RequireVector(bytes))
{
}

OutputStreamBuffer::OutputStreamBuffer(ByteVector& bytes) : bytes_(bytes)
{
    setp(nullptr, nullptr);
}

OutputStreamBuffer::int_type OutputStreamBuffer::overflow(int_type character)
{
    if (traits_type::eq_int_type(character, traits_type::eof()))
    {
        return 0;
    }
    // Any result other than end-of-file tells the stream the character was taken.
    bytes_.push_back(static_cast<uint8_t>(character));
    return 0;
}

} // namespace zu::srz
