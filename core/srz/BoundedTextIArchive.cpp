#include "srz/BoundedTextIArchive.h"

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_iarchive.ipp>
#include <boost/archive/impl/text_iarchive_impl.ipp>

#include "srz/InputStreamBuffer.h"

#include <charconv>
#include <climits>
#include <locale>
#include <string>
#include <utility>

namespace boost::archive
{
template class detail::archive_serializer_map<zu::srz::BoundedTextIArchive>;
template class basic_text_iarchive<zu::srz::BoundedTextIArchive>;
template class text_iarchive_impl<zu::srz::BoundedTextIArchive>;
} // namespace boost::archive

namespace zu::srz
{

StoredSizeError::StoredSizeError(std::string message)
    : archive_exception(archive_exception::input_stream_error), message_(std::move(message))
{
}

const char* StoredSizeError::what() const noexcept
{
    return message_.c_str();
}

namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsDigit(text[at]))
    {
        ++at;
    }
    return at;
}

// The end of a number of the form -?d+(.d*)?([eE][+-]?d+)? starting at `at`, or `at` when there is none.
// This is what the archive writer gives; other texts (a '+' sign, "inf", "nan", a bare exponent mark)
// are left to the stream, whose reading of them differs from std::from_chars.
std::size_t EndOfPlainNumber(std::string_view text, std::size_t at)
{
    std::size_t end = at < text.size() && text[at] == '-' ? at + 1 : at;
    const std::size_t digits = end;
    end = SkipDigits(text, end);
    if (end == digits)
    {
        return at;
    }
    if (end < text.size() && text[end] == '.')
    {
        end = SkipDigits(text, end + 1);
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E'))
    {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
        {
            ++exponent;
        }
        const std::size_t exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd == exponent)
        {
            return at;
        }
        end = exponentEnd;
    }
    return end;
}

} // namespace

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
        throw StoredSizeError(std::string("stored ") + what + " " + std::to_string(stored) + " exceeds the " +
                              std::to_string(remaining) + " bytes left in the archive");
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

void BoundedTextIArchive::load(double& value)
{
    if (!LoadInPlace(value))
    {
        Base::load(value);
    }
}

// Both readings are correctly rounded (std::istream reads through strtod in the "C" locale), so where
// both accept a token they give the same bits. The fast path is taken only where the stream would read
// exactly the same characters and end in the same state: a good stream with the classic number format,
// leading blanks, a plain number, and a blank after it.
void BoundedTextIArchive::CheckInPlaceReading()
{
    checkedBuffer_ = is.rdbuf();
    inPlaceBuffer_ = nullptr;
    const std::locale locale = is.getloc();
    const auto& punctuation = std::use_facet<std::numpunct<char>>(locale);
    if (punctuation.decimal_point() == '.' && punctuation.grouping().empty())
    {
        inPlaceBuffer_ = dynamic_cast<InputStreamBuffer*>(checkedBuffer_);
        // The archive keeps its locale while it lives, so the facet stays valid.
        classes_ = &std::use_facet<std::ctype<char>>(locale);
    }
}

bool BoundedTextIArchive::LoadInPlace(double& value)
{
    if (is.rdbuf() != checkedBuffer_ || checkedBuffer_ == nullptr)
    {
        CheckInPlaceReading();
    }
    if (inPlaceBuffer_ == nullptr || is.rdstate() != std::ios_base::goodbit ||
        (is.flags() & std::ios_base::skipws) == 0)
    {
        return false;
    }
    const std::string_view text = inPlaceBuffer_->Unread();
    std::size_t start = 0;
    while (start < text.size() && classes_->is(std::ctype_base::space, text[start]))
    {
        ++start;
    }
    const std::size_t end = EndOfPlainNumber(text, start);
    if (end == start || end == text.size() || end > static_cast<std::size_t>(INT_MAX) ||
        !classes_->is(std::ctype_base::space, text[end]))
    {
        return false;
    }
    double parsed = 0.0;
    const auto [last, error] = std::from_chars(text.data() + start, text.data() + end, parsed);
    if (error != std::errc() || last != text.data() + end)
    {
        return false;
    }
    inPlaceBuffer_->Skip(end);
    value = parsed;
    return true;
}

} // namespace zu::srz
