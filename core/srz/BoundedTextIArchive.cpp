#include "srz/BoundedTextIArchive.h"

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_iarchive.ipp>
#include <boost/archive/impl/text_iarchive_impl.ipp>

#include <stdexcept>

namespace boost::archive
{
template class detail::archive_serializer_map<zu::srz::BoundedTextIArchive>;
template class basic_text_iarchive<zu::srz::BoundedTextIArchive>;
template class text_iarchive_impl<zu::srz::BoundedTextIArchive>;
} // namespace boost::archive

namespace zu::srz
{

BoundedTextIArchive::BoundedTextIArchive(std::istream& stream) : Base(stream, 0)
{
    init();
}

std::size_t BoundedTextIArchive::RemainingInput() const
{
    const std::streamsize available = is.rdbuf() == nullptr ? 0 : is.rdbuf()->in_avail();
    return available > 0 ? static_cast<std::size_t>(available) : 0;
}

void BoundedTextIArchive::RequireWithinInput(std::size_t stored, const char* what) const
{
    const std::size_t remaining = RemainingInput();
    if (stored > remaining)
    {
        throw std::length_error(std::string("stored ") + what + " " + std::to_string(stored) +
                                " exceeds the " + std::to_string(remaining) + " bytes left in the archive");
    }
}

void BoundedTextIArchive::load(std::string& text)
{
    // Boost's own form: the length, one separating blank, then the characters.
    std::size_t size = 0;
    Base::load(size);
    is.get();
    RequireWithinInput(size, "string length");
    text.resize(size);
    if (size > 0)
    {
        is.read(text.data(), static_cast<std::streamsize>(size));
    }
}

void BoundedTextIArchive::load_override(boost::serialization::collection_size_type& count)
{
    Base::load_override(count);
    RequireWithinInput(static_cast<std::size_t>(count), "collection count");
}

} // namespace zu::srz
