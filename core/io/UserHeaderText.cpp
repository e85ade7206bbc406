#include "io/UserHeaderText.h"

#include <boost/archive/basic_archive.hpp>

#include <array>
#include <charconv>
#include <cstring>
#include <locale>
#include <optional>
#include <string_view>
#include <type_traits>

namespace zu::dlvo
{
namespace
{

constexpr std::string_view kSignature = "22 serialization::archive ";
// Eleven base64 characters carry the 64 bits of an 8-byte value; the writer pads them with one "=".
constexpr std::size_t kBase64Characters = 11;

// The archive version this build writes and reads.
unsigned ArchiveVersion()
{
    static const unsigned version = boost::archive::BOOST_ARCHIVE_VERSION();
    return version;
}

bool IsSeparator(char c)
{
    return c == ' ' || c == '\n';
}

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
    {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z')
    {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9')
    {
        return c - '0' + 52;
    }
    if (c == '+')
    {
        return 62;
    }
    return c == '/' ? 63 : -1;
}

// A cursor over the archive text; every read refuses what is not in the writer's plain form.
class PlainArchiveText
{
public:
    explicit PlainArchiveText(std::string_view text) : text_(text) {}

    bool Literal(std::string_view literal)
    {
        if (text_.substr(at_, literal.size()) != literal)
        {
            return false;
        }
        at_ += literal.size();
        return true;
    }

    // Digits (with a "-" for signed types) in the type's range, followed by a separator or, for the last
    // token, the zero fill.
    template <class T>
    std::optional<T> Number(bool last = false)
    {
        SkipSeparators();
        T value{};
        const char* first = text_.data() + at_;
        const char* end = text_.data() + text_.size();
        const auto [next, error] = std::from_chars(first, end, value);
        if (error != std::errc() || next == end || !EndsToken(*next, last))
        {
            return std::nullopt;
        }
        at_ = static_cast<std::size_t>(next - text_.data());
        return value;
    }

    // Eight bytes as eleven base64 characters and one "=", then one separator, which the archive's reading
    // of binary values takes with them. The last two bits of the eleventh character are not part of the
    // value, as in that reading.
    std::optional<std::array<uint8_t, 8>> EightBytes()
    {
        SkipSeparators();
        if (text_.size() - at_ < kBase64Characters + 2 || text_[at_ + kBase64Characters] != '=' ||
            !IsSeparator(text_[at_ + kBase64Characters + 1]))
        {
            return std::nullopt;
        }
        uint64_t bits = 0;
        for (std::size_t index = 0; index < kBase64Characters; ++index)
        {
            const int value = Base64Value(text_[at_ + index]);
            if (value < 0)
            {
                return std::nullopt;
            }
            // Ten characters give 60 bits, the eleventh the last 4 of its 6.
            const bool lastCharacter = index + 1 == kBase64Characters;
            bits = lastCharacter ? (bits << 4) | static_cast<uint64_t>(value >> 2)
                                 : (bits << 6) | static_cast<uint64_t>(value);
        }
        std::array<uint8_t, 8> bytes{};
        for (std::size_t index = 0; index < bytes.size(); ++index)
        {
            bytes[index] = static_cast<uint8_t>(bits >> (8 * (bytes.size() - 1 - index)));
        }
        at_ += kBase64Characters + 2;
        return bytes;
    }

    // The class information of a type of version 0 that is not tracked: "0 0".
    bool PlainClassInformation()
    {
        const auto tracking = Number<unsigned>();
        const auto version = tracking ? Number<unsigned>() : std::nullopt;
        return tracking == 0u && version == 0u;
    }

    std::optional<bool> Flag(bool last = false)
    {
        const auto value = Number<unsigned>(last);
        if (!value || *value > 1)
        {
            return std::nullopt;
        }
        return *value == 1;
    }

private:
    static bool EndsToken(char c, bool last) { return IsSeparator(c) || (last && c == '\0'); }

    void SkipSeparators()
    {
        while (at_ < text_.size() && IsSeparator(text_[at_]))
        {
            ++at_;
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

template <class T>
T FromBytes(const std::array<uint8_t, 8>& bytes)
{
    static_assert(sizeof(T) == 8 && std::is_trivially_copyable_v<T>);
    T value;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

struct PlainTimecode
{
    uint16_t hours = 0;
    uint16_t minutes = 0;
    uint32_t seconds = 0;
    uint8_t frames = 0;
    int32_t field = 0;
    bool dropFrame = false;
    bool interlaced = false;
};

std::optional<PlainTimecode> ReadPlainTimecode(PlainArchiveText& text)
{
    if (!text.PlainClassInformation())
    {
        return std::nullopt;
    }
    const auto hours = text.Number<uint16_t>();
    const auto minutes = hours ? text.Number<uint16_t>() : std::nullopt;
    const auto seconds = minutes ? text.Number<uint32_t>() : std::nullopt;
    const auto frames = seconds ? text.Number<uint8_t>() : std::nullopt;
    const auto field = frames ? text.Number<int32_t>() : std::nullopt;
    const auto dropFrame = field ? text.Flag() : std::nullopt;
    const auto interlaced = dropFrame ? text.Flag(true) : std::nullopt;
    if (!interlaced)
    {
        return std::nullopt;
    }
    return PlainTimecode{*hours, *minutes, *seconds, *frames, *field, *dropFrame, *interlaced};
}

} // namespace

bool ReadPlainUserHeaderText(std::span<const uint8_t> block, UserHeader& userHeader)
{
    // The archive reads its numbers in the global locale; only the classic one reads them as here.
    if (std::locale() != std::locale::classic())
    {
        return false;
    }
    PlainArchiveText text(std::string_view(reinterpret_cast<const char*>(block.data()), block.size()));
    if (!text.Literal(kSignature) || text.Number<unsigned>() != ArchiveVersion() ||
        !text.PlainClassInformation())
    {
        return false;
    }
    const auto arrival = text.EightBytes();
    const auto frequency = arrival ? text.EightBytes() : std::nullopt;
    const auto auxiliaryInteger = frequency ? text.Number<int64_t>() : std::nullopt;
    const auto auxiliaryValue = auxiliaryInteger ? text.EightBytes() : std::nullopt;
    const auto timecode = auxiliaryValue ? ReadPlainTimecode(text) : std::nullopt;
    if (!timecode)
    {
        return false;
    }
    userHeader.arrivalTime = FromBytes<int64_t>(*arrival);
    userHeader.frequency = time::FrameRate(FromBytes<double>(*frequency));
    userHeader.auxiliaryInteger = *auxiliaryInteger;
    userHeader.auxiliaryValue = *auxiliaryValue;
    // As the archive's reading of a timecode: the normalising setter, then the interlaced flag.
    userHeader.timecode = time::Timecode();
    userHeader.timecode.Set(timecode->hours, timecode->minutes, timecode->seconds, timecode->frames,
                            static_cast<uint8_t>(timecode->field), timecode->dropFrame);
    userHeader.timecode.SetInterlaced(timecode->interlaced);
    return true;
}

} // namespace zu::dlvo
