/*
 * Escapes text for the inside of a JSON string. EscapeJsonText walks the input one UTF-8 sequence
 * at a time and asks ValidSequenceLength whether the bytes at the current position form a
 * well-formed sequence. A single byte goes through AppendEscapedAscii, a longer valid sequence is
 * copied unchanged, and a byte that starts no valid sequence is replaced and the walk moves on by
 * one byte. ReplaceAll is a separate search-and-replace helper and shares no state with the
 * escaping.
 */
#include "JsonText.h"

#include <cstdint>

namespace zu::cli
{
namespace
{
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0U) == 0x80U;
}

// The length of the valid UTF-8 sequence at position, or 0 when the byte there starts none (overlong
// forms, surrogates and code points above U+10FFFF included).
std::size_t ValidSequenceLength(std::string_view text, std::size_t position)
{
    const auto byte = [&](std::size_t offset) { return static_cast<unsigned char>(text[position + offset]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // Allowed range of the second byte; the three- and four-byte leads below narrow it, and every
    // later byte only needs to be a continuation byte.
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead < 0x80)
    {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        // After 0xE0 the second byte must be at least 0xA0, which refuses overlong three-byte
        // forms; 0xED stops at 0x9F, which refuses the surrogates.
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        // After 0xF0 the second byte must be at least 0x90, which refuses overlong forms; 0xF4
        // stops at 0x8F, so nothing above U+10FFFF passes.
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    }
    else
    {
        return 0;
    }
    // The size test comes first so byte(1) is never read past the end. For example, a lone
    // trailing 0xE2 gives 0, and so does 0xED 0xA0 0x80 because 0xA0 is above 0x9F.
    if (position + length > text.size() || byte(1) < secondLow || byte(1) > secondHigh)
    {
        return 0;
    }
    for (std::size_t offset = 2; offset < length; ++offset)
    {
        if (!IsContinuation(byte(offset)))
        {
            return 0;
        }
    }
    return length;
}

void AppendEscapedAscii(std::string& out, char character)
{
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    switch (character)
    {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\r':
        out += "\\r";
        return;
    default:
        break;
    }
    const auto byte = static_cast<unsigned char>(character);
    if (byte < 0x20)
    {
        out += "\\u00";
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 0x0F];
        return;
    }
    out += character;
}
} // namespace

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    // Without this guard an empty from would match at every position and the loop would not move
    // forward.
    if (from.empty())
    {
        return text;
    }
    // The next search starts after the inserted text. ReplaceAll("aa", "a", "ba") finds 0, gives
    // "baa", searches from 2, gives "baba", and then stops.
    for (std::size_t position = text.find(from); position != std::string::npos;
         position = text.find(from, position + to.size()))
    {
        text.replace(position, from.size(), to);
    }
    return text;
}

std::string EscapeJsonText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t position = 0; position < text.size();)
    {
        const std::size_t length = ValidSequenceLength(text, position);
        // For "\xC3(" the second byte 0x28 is no continuation byte, so the replacement is written
        // and the '(' is handled on its own in the next step.
        if (length == 0)
        {
            out += kReplacementCharacter;
            ++position;
        }
        else if (length == 1)
        {
            AppendEscapedAscii(out, text[position]);
            ++position;
        }
        else
        {
            out.append(text.substr(position, length));
            position += length;
        }
    }
    return out;
}
} // namespace zu::cli
