/*
 * Checks and repairs UTF-8 one sequence at a time. ValidUtf8SequenceLength measures one
 * well-formed sequence from the rule of its lead byte. RepairUtf8 uses it twice: first to find the
 * first bad byte, then to rebuild the text from that point, with U+FFFD in place of each bad byte.
 */
#include "json/Utf8Text.h"

#include <algorithm>

namespace zu::json
{
namespace
{
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char byte)
{
    // Continuation bytes have the form 10xxxxxx, that is 0x80 to 0xBF.
    return (byte & 0xC0U) == 0x80U;
}

struct LeadRule
{
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
};

// The sequence length a lead byte announces and the range its second byte must lie in, which excludes
// overlong forms, surrogates and code points above U+10FFFF.
LeadRule RuleOf(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        return {2, 0x80, 0xBF};
    }
    if (lead >= 0xE0 && lead <= 0xEF)
    {
        return {3, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
    }
    if (lead >= 0xF0 && lead <= 0xF4)
    {
        return {4, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
    }
    // Bytes 0x80 to 0xC1 and 0xF5 to 0xFF start no sequence; a length of 0 marks them invalid.
    return {};
}
} // namespace

std::size_t ValidUtf8SequenceLength(std::string_view text, std::size_t position)
{
    // position must be below text.size(), because byte(0) is read before any bounds test.
    const auto byte = [&](std::size_t offset) { return static_cast<unsigned char>(text[position + offset]); };
    if (byte(0) < 0x80)
    {
        return 1;
    }
    const LeadRule rule = RuleOf(byte(0));
    // The length test comes before byte(1) is read, so a sequence cut off at the end reads nothing
    // past the text.
    if (rule.length == 0 || position + rule.length > text.size() || byte(1) < rule.secondLow ||
        byte(1) > rule.secondHigh)
    {
        return 0;
    }
    // From the third byte on, each only needs to be a continuation; the range of the second byte
    // already rules out the forbidden code points.
    for (std::size_t offset = 2; offset < rule.length; ++offset)
    {
        if (!IsContinuation(byte(offset)))
        {
            return 0;
        }
    }
    return rule.length;
}

std::optional<std::string> RepairUtf8(std::string_view text)
{
    // Plain ASCII, the usual text (every key of the camera track), is valid as it is: one cheap pass.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80U; }))
    {
        return std::nullopt;
    }
    std::size_t position = 0;
    while (position < text.size())
    {
        const std::size_t length = ValidUtf8SequenceLength(text, position);
        if (length == 0)
        {
            // Stops at the first invalid byte; every byte before it is copied unchanged below.
            break;
        }
        position += length;
    }
    if (position == text.size())
    {
        return std::nullopt;
    }
    std::string repaired(text.substr(0, position));
    while (position < text.size())
    {
        const std::size_t length = ValidUtf8SequenceLength(text, position);
        if (length == 0)
        {
            repaired += kReplacementCharacter;
            // Only one byte is skipped, so a cut-off E2 82 at the end becomes two U+FFFD, one per
            // byte.
            ++position;
        }
        else
        {
            repaired.append(text.substr(position, length));
            position += length;
        }
    }
    return repaired;
}

} // namespace zu::json
