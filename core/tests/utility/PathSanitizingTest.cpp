/*
 * Tests SanitizePath, which repairs in place only the not-yet-existing part of a path and returns
 * a file-system error. Also tests the helpers NormalizePath, TidyPathEnd, SanitizeFileName and
 * SanitizeNameStrict. Forbidden characters are replaced with the given character. They are removed
 * when that character is 0 or is itself forbidden.
 */
#include "utility/PathSanitizing.h"
#include "utility/FileSystemErrors.h"

#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace zu::utility
{
namespace
{

namespace fs = std::filesystem;

class SanitizePathTest : public ::testing::Test
{
protected:
    /// SanitizePath of T + suffix; the result with T written as "T".
    std::string Sanitize(const std::string& suffix, char replacement,
                         zu::error::Error expected = MakeFileSystemSuccess())
    {
        // Joining text keeps the suffix's backslashes as written, so the separator handling is
        // exercised too.
        fs::path path = temp.Path().string() + suffix;
        EXPECT_EQ(SanitizePath(path, replacement), expected) << suffix;
        std::string text = path.string();
        const std::string root = temp.Path().string();
        // Replacing the temporary prefix keeps the expected texts independent of where the folder
        // lies.
        return text.starts_with(root) ? "T" + text.substr(root.size()) : text;
    }

    zu::testing::TemporaryFolder temp;
};

TEST_F(SanitizePathTest, RepairsTheMissingPart)
{
    struct Case
    {
        std::string suffix;
        char replacement;
        std::string expected;
    };
    // Elements left empty by removal are dropped, and trailing periods and spaces are stripped
    // instead of replaced. ".." stays, and a forbidden replacement such as '*' acts as removal.
    const Case cases[] = {
        {"/take<1>/shot*2", '_', "T/take_1_/shot_2"},
        {"/take<1>/shot*2", 0, "T/take1/shot2"},
        {"\\take<1>\\shot*2\\", '_', "T/take_1_/shot_2"},
        {"/<>*/x", '_', "T/___/x"},
        {"/<>*/x", 0, "T/x"},
        {"/a. /x", '_', "T/a/x"},
        {"/../x", '_', "T/../x"},
        {"/é", '_', "T/_"},
        {"/a:b", '*', "T/ab"},
        {"/<>", 0, "T"},
        {"/./", 0, "T"},
    };
    for (const auto& [suffix, replacement, expected] : cases)
    {
        EXPECT_EQ(Sanitize(suffix, replacement), expected) << suffix << " with " << int(replacement);
    }
}

TEST_F(SanitizePathTest, LeavesExistingFoldersAlone)
{
    // The existing folder keeps its colon; only the new element is repaired.
    fs::create_directories(temp.Path() / "ñandú:x");
    EXPECT_EQ(Sanitize("/ñandú:x/new:y", '_'), "T/ñandú:x/new_y");
    EXPECT_EQ(Sanitize("/ñandú:x/.", '_'), "T/ñandú:x");
    EXPECT_EQ(Sanitize("\\ñandú:x\\", '_'), "T/ñandú:x");
}

TEST_F(SanitizePathTest, EmptyAndTooLongPaths)
{
    fs::path empty;
    EXPECT_EQ(SanitizePath(empty, '_'), MakeFileSystemError(10, "path is empty"));
    fs::path repairedAway = "<>/*";
    // A path that repair removes entirely counts as empty.
    EXPECT_EQ(SanitizePath(repairedAway, 0), MakeFileSystemError(10, "path is empty"));
    const fs::path tooLong = "/data/" + std::string(248, '<');
    fs::path path = tooLong;
    EXPECT_EQ(SanitizePath(path, '_').value, 13);
    // A too-long path gives code 13 and is left untouched.
    EXPECT_EQ(path, tooLong);
}

TEST(NormalizePath, UnifiesSeparatorsAndDropsTrailingOnes)
{
    // Backslashes become slashes and trailing separators go, but the root stays and inner doubled
    // separators are kept.
    const std::pair<std::string, std::string> cases[] = {
        {"T\\data\\", "T/data"}, {"/", "/"}, {"", ""}, {"//", "/"}, {"a\\\\b//", "a//b"}, {"\\", "/"},
    };
    for (const auto& [input, expected] : cases)
    {
        fs::path path = input;
        NormalizePath(path);
        EXPECT_EQ(path.string(), expected) << input;
    }
}

TEST(TidyPathEnd, DropsTrailingSlashesAndDots)
{
    // Trailing "." elements and separators go, while ".." and a lone "." stay.
    const std::pair<std::string, std::string> cases[] = {
        {"/a/b/./", "/a/b"}, {"/.", "/"}, {"a\\.", "a"}, {"a/..", "a/.."}, {".", "."}, {"a/././/", "a"},
    };
    for (const auto& [input, expected] : cases)
    {
        fs::path path = input;
        TidyPathEnd(path);
        EXPECT_EQ(path.string(), expected) << input;
    }
}

TEST(SanitizeFileName, ReplacesOrRemovesForbiddenCharacters)
{
    struct Case
    {
        std::string name;
        char replacement;
        std::string expected;
    };
    // é is replaced as one character, and an invalid byte is dropped even when a replacement is
    // given. Periods and spaces left trailing after repair are stripped.
    const Case cases[] = {
        {"Take 12: Scene <A>", '_', "Take 12_ Scene _A_"},
        {"é", '_', "_"},
        {"é", 0, ""},
        {"a\xFF"
         "b",
         '_', "ab"},
        {"name. ", '_', "name"},
        {"a<.", 0, "a"},
        {"a <", 0, "a"},
        {"a?", '?', "a"},
        {"..", '_', ".."},
        {"\t x", '_', "_ x"},
    };
    for (const auto& [name, replacement, expected] : cases)
    {
        EXPECT_EQ(SanitizeFileName(name, replacement), expected) << name;
    }
}

TEST(SanitizeNameStrict, AllowsOnlyLettersDigitsAndFewMarks)
{
    EXPECT_EQ(SanitizeNameStrict(U"Take 1 (b).é-x_y", '_'), U"Take_1_(b)._-x_y");
    EXPECT_EQ(SanitizeNameStrict(U"Take 1 (b).é", 0), U"Take1(b).");
    // A space is itself forbidden as a replacement, so the space in the name is removed.
    EXPECT_EQ(SanitizeNameStrict(U"a b", ' '), U"ab");
}

} // namespace
} // namespace zu::utility
