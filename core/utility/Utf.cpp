/*
 * Converts between UTF-8 and UTF-32 and counts UTF-16 units. DecodeOne reads one strictly valid
 * sequence, and Decode walks a whole text with it. When DecodeOne refuses a byte, Decode steps one
 * byte past it. The public functions differ only in what they do with that refused byte: skip it,
 * emit U+FFFD or count it as one unit.
 */
#include "utility/Utf.h"

#include <optional>

namespace zu::utility
{
namespace
{

constexpr char32_t kReplacementCharacter = 0xFFFD;

struct DecodedCharacter
{
    char32_t codePoint;
    std::size_t length;
};

bool IsContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool IsEncodable(char32_t codePoint)
{
    return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

/// Decodes the character at the start of the text; nothing when its first byte starts no valid sequence.
std::optional<DecodedCharacter> DecodeOne(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80)
    {
        return DecodedCharacter{lead, 1};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    // The lead's high bits give the sequence length and its low bits the first payload bits; a
    // stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above reaches the else branch
    // and is refused.
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    }
    else
    {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is refused here, before any byte past the end is
    // read.
    if (text.size() < length)
    {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuationByte(byte))
        {
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // Overlong forms and surrogates are invalid UTF-8 even when well formed bit by bit.
    if (codePoint < smallest || !IsEncodable(codePoint))
    {
        // For example C0 80 decodes to 0, below the smallest two-byte value 0x80, and F4 90 80 80
        // decodes to 0x110000, above U+10FFFF, so both are refused.
        return std::nullopt;
    }
    return DecodedCharacter{codePoint, length};
}

template <typename OnCharacter, typename OnInvalidByte>
void Decode(std::string_view text, OnCharacter onCharacter, OnInvalidByte onInvalidByte)
{
    while (!text.empty())
    {
        if (const auto decoded = DecodeOne(text))
        {
            onCharacter(decoded->codePoint);
            text.remove_prefix(decoded->length);
        }
        else
        {
            onInvalidByte();
            // Stepping one byte rather than the claimed length lets decoding resume at the next
            // byte: E2 82 followed by 'A' reports two invalid bytes, then 'A'.
            text.remove_prefix(1);
        }
    }
}

// Expects an encodable code point; Utf32ToUtf8 checks that before each call.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
    {
        out += static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::u32string Utf8ToUtf32(std::string_view text)
{
    std::u32string result;
    // Each decoded character takes at least one byte, so the byte count bounds the result's
    // length.
    result.reserve(text.size());
    Decode(
        text, [&](char32_t c) { result += c; }, [] {});
    return result;
}

std::u32string Utf8ToUtf32Replacing(std::string_view text)
{
    std::u32string result;
    result.reserve(text.size());
    Decode(
        text, [&](char32_t c) { result += c; }, [&] { result += kReplacementCharacter; });
    return result;
}

std::string Utf32ToUtf8(std::u32string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char32_t c : text)
    {
        if (IsEncodable(c))
        {
            AppendUtf8(result, c);
        }
    }
    return result;
}

std::size_t CountUtf16Units(std::string_view utf8)
{
    std::size_t units = 0;
    Decode(
        utf8, [&](char32_t c) { units += c > 0xFFFF ? 2 : 1; }, [&] { ++units; });
    return units;
}

} // namespace zu::utility
