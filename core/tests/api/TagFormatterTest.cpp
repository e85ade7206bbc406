/*
 * Checks TagFormatter, which fills the <tag> placeholders of a naming format from a take. Known
 * tags get values and unknown tags stay as written. Timecodes have a display form for names and
 * bare digits for paths, and path mode turns each value into one file-name element.
 */
#include "api/TagFormatter.h"

#include "NamingTestSupport.h"

#include <gtest/gtest.h>

namespace zu::dlvo
{
namespace
{
using testing::LineRecorder;
using testing::LoggedLine;
using testing::MakeTake;
using testing::TakeValues;

struct TagCase
{
    std::string format;
    bool forPath;
    std::string expected;
};

TEST(TagFormatterTest, FillsEveryTakeTag)
{
    TakeValues values;
    values.project = "Proj";
    values.cameras = {"CamA", "CamB"};
    const take::Take take = MakeTake(values);
    // forPath only changes the timecodes in these rows: the name 10:00:05:12-A becomes 10000512,
    // keeping the hours, minutes, seconds and frames digits only.
    const std::vector<TagCase> cases{
        {"<project>", false, "Proj"},
        {"<shot>", false, "SH1"},
        {"<sequence>", false, "S1"},
        {"<episode>", false, "E1"},
        {"<take_number>", false, "3"},
        {"<camera>", false, "CamA"},
        {"<take_start_tc>", false, "10:00:00:00-A"},
        {"<take_end_tc>", false, "10:00:05:12-A"},
        {"<take_start_tc>", true, "10000000"},
        {"<take_end_tc>", true, "10000512"},
        {"<shot>_<take_number>_<camera>", false, "SH1_3_CamA"},
        {"<shot>/<shot>", true, "SH1/SH1"},
        {"<unknown>_<track>_<take_name>", false, "<unknown>_<track>_<take_name>"},
        {"", false, ""},
    };
    for (const TagCase& c : cases)
    {
        EXPECT_EQ(TagFormatter(take, c.format, c.forPath), c.expected) << c.format << " path " << c.forPath;
    }
}

TEST(TagFormatterTest, TimecodeNamesShowDropFrameAndField)
{
    struct Case
    {
        time::Timecode start;
        std::string name;
        std::string path;
    };
    // The sixth constructor flag puts ';' before the frames and the seventh turns the suffix to
    // -B; rows two and three show that the fifth argument alone does not change the suffix, and
    // the path form drops all of it.
    const std::vector<Case> cases{
        {time::Timecode(uint16_t{1}, uint16_t{2}, uint32_t{3}, uint8_t{4}, uint8_t{0}, true, false),
         "01:02:03;04-A", "01020304"},
        {time::Timecode(uint16_t{1}, uint16_t{2}, uint32_t{3}, uint8_t{4}, uint8_t{1}, false, true),
         "01:02:03:04-B", "01020304"},
        {time::Timecode(uint16_t{1}, uint16_t{2}, uint32_t{3}, uint8_t{4}, uint8_t{1}, false, false),
         "01:02:03:04-A", "01020304"},
    };
    for (const Case& c : cases)
    {
        TakeValues values;
        values.start = c.start;
        const take::Take take = MakeTake(values);
        EXPECT_EQ(TagFormatter(take, "<take_start_tc>", false), c.name);
        EXPECT_EQ(TagFormatter(take, "<take_start_tc>", true), c.path);
    }
}

TEST(TagFormatterTest, NegativeTakeNumberIsWrittenUnsigned)
{
    TakeValues values;
    values.takeNumber = -1;
    // -1 comes out as 4294967295, which is 2^32 - 1, the value read as a 32-bit unsigned integer.
    EXPECT_EQ(TagFormatter(MakeTake(values), "<take_number>", false), "4294967295");
}

TEST(TagFormatterTest, CameraWithoutMediaSourceGivesNothing)
{
    TakeValues values;
    values.cameras.clear();
    const take::Take take = MakeTake(values);
    const LineRecorder recorder;
    // Using <camera> on a take without media sources empties the whole result, not just that tag,
    // and logs one error; a format without <camera> still works.
    EXPECT_EQ(TagFormatter(take, "<shot>_<camera>", false), "");
    EXPECT_EQ(TagFormatter(take, "<shot>", false), "SH1");
    EXPECT_EQ(recorder.Records(),
              (std::vector<LoggedLine>{{log::Level::Error, "TagFormatter", "Take has no MediaSource!"}}));
}

TEST(TagFormatterTest, DollarSignsInValuesStayLiteral)
{
    TakeValues values;
    values.shot = "A$1$&$$";
    values.sequence = "$`$'";
    const take::Take take = MakeTake(values);
    // $1, $&, $` and $' are replacement patterns in std::regex format strings; values holding them
    // must still be inserted verbatim.
    EXPECT_EQ(TagFormatter(take, "<shot>/<sequence>", false), "A$1$&$$/$`$'");
    EXPECT_EQ(TagFormatter(take, "<shot>", true), "A$1$&$$");
}

TEST(TagFormatterTest, PathValuesBecomeSingleFileNameElements)
{
    struct Case
    {
        std::string value;
        std::string inPath;
    };
    // In path mode '/', '\\' and ':' become '_', each dot of an all-dot value becomes '_', and a
    // trailing dot is dropped, so "../../x" gives ".._.._x".
    const std::vector<Case> cases{
        {"..", "__"},    {".", "_"},     {"../../x", ".._.._x"}, {"a/b", "a_b"},
        {"a\\b", "a_b"}, {"a:b", "a_b"}, {"name.", "name"},      {"A$1", "A$1"},
    };
    for (const Case& c : cases)
    {
        TakeValues values;
        values.project = c.value;
        values.sequence = c.value;
        values.shot = c.value;
        values.episode = c.value;
        values.cameras = {c.value};
        const take::Take take = MakeTake(values);
        const std::string expected =
            c.inPath + "|" + c.inPath + "|" + c.inPath + "|" + c.inPath + "|" + c.inPath;
        EXPECT_EQ(TagFormatter(take, "<project>|<sequence>|<shot>|<episode>|<camera>", true), expected)
            << c.value;
        // Names keep the values as they are.
        EXPECT_EQ(TagFormatter(take, "<project>", false), c.value);
    }
}
} // namespace
} // namespace zu::dlvo
