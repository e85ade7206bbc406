#pragma once

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>

#include <cstddef>
#include <istream>
#include <locale>
#include <string>

namespace zu::srz
{

class InputStreamBuffer;

// A stored string length or collection count beyond the bytes left in the archive. An archive error like
// any other, so code that handles the archive library's errors (opening included) handles it too.
class StoredSizeError : public boost::archive::archive_exception
{
public:
    explicit StoredSizeError(std::string message);
    const char* what() const noexcept override;

private:
    std::string message_;
};

// A text input archive that never sizes anything from a stored number larger than the input left: a
// string length or a collection count beyond the bytes that remain in the stream buffer's get area is
// refused with StoredSizeError before anything is allocated. Every stored character and every element
// takes at least one byte, so sound archives are never refused. Meant for streams over a whole input held
// in memory (InputStreamBuffer), where the get area is the rest of the input.
class BoundedTextIArchive : public boost::archive::text_iarchive_impl<BoundedTextIArchive>
{
public:
    explicit BoundedTextIArchive(std::istream& stream);
    ~BoundedTextIArchive() override = default;

    // Bytes not yet read.
    std::size_t RemainingInput() const;

    // Boost's interface reaches the loads through the archive's own type.
    friend class boost::archive::detail::interface_iarchive<BoundedTextIArchive>;
    friend class boost::archive::basic_text_iarchive<BoundedTextIArchive>;
    friend class boost::archive::load_access;

protected:
    using Base = boost::archive::text_iarchive_impl<BoundedTextIArchive>;
    using Base::load;
    using Base::load_override;

    void load(std::string& text);
    // The value std::istream would read, parsed in place with std::from_chars when the input is held in
    // memory and the token is in the form this archive's writer gives; anything else goes the stream's way.
    void load(double& value);
    void load_override(boost::serialization::collection_size_type& count);

private:
    void RequireWithinInput(std::size_t stored, const char* what) const;
    bool LoadInPlace(double& value);
    // Whether the stream's buffer and format allow reading in place, found once per buffer.
    void CheckInPlaceReading();

    std::streambuf* checkedBuffer_ = nullptr;
    InputStreamBuffer* inPlaceBuffer_ = nullptr;
    const std::ctype<char>* classes_ = nullptr;
};

} // namespace zu::srz

BOOST_SERIALIZATION_REGISTER_ARCHIVE(zu::srz::BoundedTextIArchive)
