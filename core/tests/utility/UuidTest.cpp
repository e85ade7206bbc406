/*
 * Tests IsValidUuid and FindUuid. IsValidUuid accepts exactly a 36-character hyphenated hex UUID
 * in either letter case, but not the all-zero one. FindUuid returns the first such UUID found
 * anywhere in a text.
 */
#include "utility/Uuid.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>

namespace
{

using zu::utility::FindUuid;
using zu::utility::IsValidUuid;

constexpr const char* kNil = "00000000-0000-0000-0000-000000000000";
constexpr const char* kUuid = "3f2b8c1e-9a4d-4e6f-8b7a-0c1d2e3f4a5b";

// The pieces joined into one text. GCC 12 reports a false -Warray-bounds on chains of std::string
// operator+ with literals; one reserved buffer avoids it.
std::string Join(std::initializer_list<std::string_view> pieces)
{
    // Summing the sizes first lets one reserve hold the whole result.
    std::size_t size = 0;
    for (const std::string_view piece : pieces)
        size += piece.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces)
        text.append(piece);
    return text;
}

struct UuidCase
{
    const char* text;
    bool valid;
};

class IsValidUuidCase : public testing::TestWithParam<UuidCase>
{
};

TEST_P(IsValidUuidCase, DecidesOnTheWholeText)
{
    EXPECT_EQ(GetParam().valid, IsValidUuid(GetParam().text)) << '"' << GetParam().text << '"';
}

// Braces, surrounding whitespace or a newline, one digit too few or too many, a non-hex letter, a
// misplaced hyphen and the empty text are all rejected.
INSTANTIATE_TEST_SUITE_P(
    Texts, IsValidUuidCase,
    testing::Values(UuidCase{kNil, false}, UuidCase{"00000000-0000-0000-0000-000000000001", true},
                    UuidCase{kUuid, true}, UuidCase{"3F2B8C1E-9A4D-4E6F-8B7A-0C1D2E3F4A5B", true},
                    UuidCase{"3f2B8c1E-9a4D-4E6f-8b7A-0c1D2e3F4a5B", true},
                    UuidCase{"{3f2b8c1e-9a4d-4e6f-8b7a-0c1d2e3f4a5b}", false},
                    UuidCase{"3f2b8c1e-9a4d-4e6f-8b7a-0c1d2e3f4a5b\n", false},
                    UuidCase{"3f2b8c1e-9a4d-4e6f-8b7a-0c1d2e3f4a5b ", false},
                    UuidCase{" 3f2b8c1e-9a4d-4e6f-8b7a-0c1d2e3f4a5b", false},
                    UuidCase{"3f2b8c1e-9a4d-4e6f-8b7a-0c1d2e3f4a5", false},
                    UuidCase{"3f2b8c1e-9a4d-4e6f-8b7a-0c1d2e3f4a5b6", false},
                    UuidCase{"3f2b8c1g-9a4d-4e6f-8b7a-0c1d2e3f4a5b", false},
                    UuidCase{"3f2b8c1e9a4d-4e6f-8b7a-0c1d2e3f4a5b0", false}, UuidCase{"", false}));

TEST(IsValidUuid, LooksAtTheViewOnly)
{
    const std::string longer = Join({kUuid, "trailing"});
    // Only the 36 characters in the view are judged; the text after them in the same buffer is
    // ignored.
    EXPECT_TRUE(IsValidUuid(std::string_view(longer).substr(0, 36)));
}

TEST(IsValidUuid, WorksOnEveryThread)
{
    bool valid = false;
    // The check runs on a freshly started thread and must still succeed there.
    std::thread([&] { valid = IsValidUuid(kUuid); }).join();
    EXPECT_TRUE(valid);
}

TEST(FindUuid, FindsTheFirstUsableUuid)
{
    EXPECT_EQ(kUuid, FindUuid(Join({kUuid, ".json"})));
    // The all-zero UUID is skipped, and of the valid ones the first wins.
    EXPECT_EQ(kUuid, FindUuid(Join(
                         {"take ", kNil, " then ", kUuid, " and ", "11111111-1111-1111-1111-111111111111"})));
    // Hex letters directly before or after the UUID do not stop it being found.
    EXPECT_EQ(kUuid, FindUuid(Join({"ab", kUuid, "cd"})));
    EXPECT_FALSE(FindUuid("no id here").has_value());
    EXPECT_FALSE(FindUuid(kNil).has_value());
}

} // namespace
