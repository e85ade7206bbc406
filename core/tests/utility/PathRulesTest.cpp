/*
 * Tests the path rules: UTF-16 length counting and its 247-unit limits, the element and
 * strict-name character rules, and the backslash and UTF conversions. It also tests ValidatePath,
 * which judges only the part of a path that does not exist yet. Errors come from
 * MakeFileSystemError, with code 10 for invalid or empty paths and 13 for paths that are too long.
 */
#include "utility/FileSystemErrors.h"
#include "utility/PathCharacters.h"
#include "utility/PathLength.h"
#include "utility/PathText.h"
#include "utility/PathValidation.h"
#include "utility/Utf.h"

#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace zu::utility
{
namespace
{

namespace fs = std::filesystem;

// Exact text that ValidatePath and GetInvalidPathMessage must give for forbidden characters.
const std::string kInvalidPathMessage = "path is invalid. Allowable characters are anything except 0x0-0x1F, "
                                        "'<', '>', ':', '\"', '/', '\\', '*', "
                                        "'?' and '|'. A trailing space or period is also forbidden";

/// `count` copies of a character, as UTF-8.
std::string Repeat(std::string_view character, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
    {
        text += character;
    }
    return text;
}

/// An absolute path of exactly `units` UTF-16 units, with elements of at most 100 units made of é and 😀.
fs::path PathOfUnits(std::size_t units)
{
    std::string text;
    std::size_t used = 0;
    // Each round adds one separator unit, then up to 100 units of element, so no element reaches
    // the element limit; 247 units give 101 + 101 + 45.
    while (used < units)
    {
        text += '/';
        ++used;
        std::size_t element = 0;
        // Both the emoji and "éé" add two UTF-16 units, so a pair is added only while two units
        // remain.
        while (element + 2 <= 100 && used + 2 <= units)
        {
            text += (element % 4 == 0) ? "😀" : "éé";
            element += 2, used += 2;
        }
        // An odd leftover unit is filled with one é; for example, 4 units give "/😀é".
        if (used < units && element < 100)
        {
            text += "é";
            ++used;
        }
    }
    return text;
}

TEST(PathLength, CountsUtf16UnitsOfUtf8Text)
{
    EXPECT_EQ(GetPathLength("abc"), 3u);
    EXPECT_EQ(GetPathLength("é"), 1u);
    EXPECT_EQ(GetPathLength("😀"), 2u);
    // The literal is split so the hex escape does not take in the b; the invalid byte counts as
    // one unit.
    EXPECT_EQ(GetPathLength("a\xFF"
                            "b"),
              3u);
    EXPECT_EQ(GetMaxPathLength(), 247u);
    EXPECT_EQ(GetMaxPathElementLength(), 247u);
}

TEST(PathLength, AllowsExactly247Units)
{
    const fs::path longest = PathOfUnits(247);
    ASSERT_EQ(GetPathLength(longest), 247u);
    EXPECT_FALSE(IsPathTooLong(longest));

    const fs::path tooLong = PathOfUnits(248);
    ASSERT_EQ(GetPathLength(tooLong), 248u);
    EXPECT_TRUE(IsPathTooLong(tooLong));
    EXPECT_FALSE(HasTooLongPathElement(tooLong));
    // Only the total is too long here, so the error reports the count.
    EXPECT_EQ(MakePathTooLongError(tooLong), MakeFileSystemError(13, "path is too long (248 characters)"));
}

TEST(PathLength, NamesATooLongElementFirst)
{
    // This path is too long overall as well, but the element message takes precedence.
    const fs::path path = fs::path("/data") / Repeat("é", 248) / Repeat("a", 100);
    EXPECT_TRUE(HasTooLongPathElement(path));
    EXPECT_EQ(MakePathTooLongError(path),
              MakeFileSystemError(13, "a component of the path exceeds the character limit"));
    EXPECT_FALSE(HasTooLongPathElement(fs::path("/data") / Repeat("é", 247)));
}

TEST(PathCharacters, ElementRule)
{
    struct Case
    {
        std::string element;
        bool valid;
    };
    // Empty elements, a trailing period or space, non-ASCII, control characters and the listed
    // marks are rejected. "." and ".." are allowed, but "..." is not.
    const Case cases[] = {
        {"take_01", true}, {".", true},    {"..", true},    {"a b", true},  {"", false},
        {"a.", false},     {"a ", false},  {"a:b", false},  {"é", false},   {"a\tb", false},
        {"a<b", false},    {"a>b", false}, {"a\"b", false}, {"a/b", false}, {"a\\b", false},
        {"a|b", false},    {"a?b", false}, {"a*b", false},  {"...", false}, {".a", true},
    };
    for (const auto& [element, valid] : cases)
    {
        EXPECT_EQ(IsValidPathElement(std::string_view(element)), valid) << element;
    }
}

TEST(PathCharacters, StrictNameRule)
{
    for (char32_t c : std::u32string_view(U"azAZ09()._-"))
    {
        EXPECT_FALSE(IsInvalidNameCharacter(c)) << static_cast<int>(c);
    }
    // Space, separators, colon, non-ASCII, DEL and control characters all fall outside the strict
    // set.
    for (char32_t c : std::u32string_view(U" :/\\<é\x7F\x01"))
    {
        EXPECT_TRUE(IsInvalidNameCharacter(c)) << static_cast<int>(c);
    }
    EXPECT_TRUE(IsValidSimpleName(U"take-1_(b).c"));
    EXPECT_TRUE(IsValidSimpleName(U".."));
    EXPECT_FALSE(IsValidSimpleName(U""));
    EXPECT_FALSE(IsValidSimpleName(U"a b"));
}

TEST(PathText, TurnsBackslashesIntoSlashesAndMarksInvalidBytes)
{
    EXPECT_EQ(PathToUtf32("a\\b/é"), U"a/b/é");
    // PathToUtf32 replaces an invalid byte with U+FFFD, while Utf8ToUtf32 below drops it.
    EXPECT_EQ(PathToUtf32("a\xFF"), std::u32string(U"a\uFFFD"));
    EXPECT_EQ(StripTrailingBackslashes(U"a\\\\"), U"a");
    EXPECT_EQ(GetInvalidPathMessage(), kInvalidPathMessage);
}

TEST(Utf, SkipsInvalidSequences)
{
    EXPECT_EQ(Utf8ToUtf32("a\xFF"
                          "b"),
              U"ab");
    EXPECT_EQ(Utf8ToUtf32("\xC0\xAF"), U"");     // overlong '/'
    EXPECT_EQ(Utf8ToUtf32("\xED\xA0\x80"), U""); // surrogate
    EXPECT_EQ(Utf8ToUtf32("é😀"), U"é😀");
    // Surrogates and values above 0x10FFFF are dropped when encoding.
    EXPECT_EQ(Utf32ToUtf8(std::u32string{U'a', char32_t(0xD800), char32_t(0x110000), U'😀'}), "a😀");
}

class ValidatePathTest : public ::testing::Test
{
protected:
    zu::testing::TemporaryFolder temp;
};

TEST_F(ValidatePathTest, JudgesOnlyTheMissingPart)
{
    fs::create_directories(temp.Path() / "ñandú");
    // The existing ñandú folder would break the element rule, yet only the missing new/ok part is
    // judged.
    EXPECT_EQ(ValidatePath(temp.Path() / "ñandú" / "new" / "ok"), MakeFileSystemSuccess());
    EXPECT_EQ(ValidatePath(temp.Path() / "ñandú"), MakeFileSystemSuccess());
    EXPECT_EQ(ValidatePath(temp.Path() / "new" / ".." / "ok"), MakeFileSystemSuccess());
}

TEST_F(ValidatePathTest, RejectsForbiddenMissingElements)
{
    for (const std::string element : {"a.", "a ", "a:b", "é", "a\\b", "a*"})
    {
        EXPECT_EQ(ValidatePath(temp.Path() / "new" / element), MakeFileSystemError(10, kInvalidPathMessage))
            << element;
    }
    // Nothing of this relative path exists, so it is judged whole, and the colon fails it.
    EXPECT_EQ(ValidatePath("zu-nothing-here/y:z"), MakeFileSystemError(10, kInvalidPathMessage));
}

TEST_F(ValidatePathTest, EmptyAndTooLongPaths)
{
    EXPECT_EQ(ValidatePath(""), MakeFileSystemError(10, "path is empty"));
    // The prefix, one separator and 247 minus the prefix length in letters make 248 bytes. For
    // example, a 20-char prefix gives 20 + 1 + 227. These bytes are 248 units as long as the temp
    // path is ASCII.
    const fs::path tooLong = temp.Path() / Repeat("a", 247 - temp.Path().native().size());
    EXPECT_EQ(ValidatePath(tooLong).value, 13);
    EXPECT_EQ(*ValidatePath(tooLong).message, "path is too long (248 characters)");
}

} // namespace
} // namespace zu::utility
