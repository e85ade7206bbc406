#include "srz/InputStreamBuffer.h"

namespace zu::srz
{

InputStreamBuffer::InputStreamBuffer(ByteSpan bytes) : bytes_(bytes)
{
    Reset();
}

InputStreamBuffer::InputStreamBuffer(const InputStreamBuffer& other)
    : std::streambuf(other), bytes_(other.bytes_)
{
    Reset();
}

void InputStreamBuffer::Reset()
{
    // The get area is only ever read; the stream-buffer interface just wants
    // non-const pointers.
    auto* first = const_cast<char*>(reinterpret_cast<const char*>(bytes_.data()));
    setg(first, first, first + bytes_.size());
}

} // namespace zu::srz
