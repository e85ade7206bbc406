/*
 * Tests how OutputConfig turns path and name templates plus a take's slate, camera and timecodes
 * into folders and file names below a root. Create checks the path template once and logs why it
 * rejects a template with no '#' padding run, with several runs, or that climbs out of the root.
 * The object it returns then fills in track, extension and clip-range tags on each call and
 * sanitises the finished path. Each test builds its take with MakeTake, uses a fresh temporary
 * folder as root, and reads errors through a log recorder.
 */
#include "api/OutputConfig.h"

#include "NamingTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace zu::dlvo
{
namespace
{
using ::testing::EndsWith;
using ::testing::HasSubstr;
using testing::LineRecorder;
using testing::LoggedLine;
using testing::MakeTake;
using ::testing::Not;
using testing::TakeValues;
using testing::TemporaryFolder;

const std::string kDefaultPathFormat =
    "/<project>/<sequence>/<take_name>_<clip_start_tc>/<track>/<take_name>_####";
const std::string kDefaultNameFormat = "<shot>_<take_number>_<camera>";

time::Timecode At(uint16_t hours, uint8_t frames = 0)
{
    return time::Timecode(hours, uint16_t{0}, uint32_t{0}, frames, uint8_t{0}, false, false);
}

class OutputConfigTest : public ::testing::Test
{
protected:
    OutputConfig CreateOrFail(const take::Take& take, const std::string& pathFormat = kDefaultPathFormat,
                              const std::string& nameFormat = kDefaultNameFormat) const
    {
        // On failure it records a test failure and returns an empty configuration, so the test
        // carries on and its later expectations fail instead of crashing.
        std::optional<OutputConfig> config = OutputConfig::Create(take, Root(), pathFormat, nameFormat);
        if (!config)
        {
            ADD_FAILURE() << "no configuration for " << pathFormat;
            return OutputConfig("", 0, "", {});
        }
        return *std::move(config);
    }

    std::string Root() const { return folder_.Path().string(); }

    // True when the path lies below the root, judged on the absolute, normalised paths.
    bool IsBelowRoot(const std::string& path) const
    {
        // lexically_relative gives an empty path when no relative path exists, and a first element
        // ".." when the path leaves the root. For example, root/../x gives ../x; "." is the root
        // itself, which is not below it.
        const auto relative =
            std::filesystem::path(path).lexically_normal().lexically_relative(folder_.Path());
        return !relative.empty() && *relative.begin() != ".." && relative != ".";
    }

    TemporaryFolder folder_;
};

TEST_F(OutputConfigTest, DefaultTemplatesNameTheWorkedExample)
{
    const OutputConfig config = CreateOrFail(MakeTake({}));
    // Create has already filled in project and sequence but keeps the take, clip and track tags
    // and the padding for later; joining to the root leaves a double slash.
    EXPECT_EQ(config.GetPath(), Root() + "//P1/S1/<take_name>_<clip_start_tc>/<track>/<take_name>_####");
    EXPECT_EQ(config.GetPaddingWidth(), 4u);
    EXPECT_EQ(config.GetTakeName(), "SH1_3_CamA");
    EXPECT_EQ(*config.GetRange().GetStart(), At(10));

    // ExpandTags fills in the track, clip start 10000000 and extension but keeps the padding run.
    // GetFilePath drops the run and the double slash, and GetFramePath pads 7 to 0007.
    EXPECT_EQ(config.ExpandTags("Camera", ".json", {}),
              Root() + "//P1/S1/SH1_3_CamA_10000000/Camera/SH1_3_CamA_####.json");
    EXPECT_EQ(config.GetFilePath(".json", "Camera", {}),
              Root() + "/P1/S1/SH1_3_CamA_10000000/Camera/SH1_3_CamA_.json");
    EXPECT_EQ(config.GetFramePath(7, ".exr", "LensDistortion", {}),
              Root() + "/P1/S1/SH1_3_CamA_10000000/LensDistortion/SH1_3_CamA_0007.exr");
}

TEST_F(OutputConfigTest, FrameNumberPaddingIsAMinimum)
{
    struct Case
    {
        std::string run;
        std::uint64_t frame;
        std::string name;
    };
    // The run length is only a minimum: 12345 keeps five digits under "####", and the largest
    // 64-bit value keeps all twenty under six.
    const std::vector<Case> cases{
        {"####", 12345, "f12345"},
        {"####", 0, "f0000"},
        {"####", 7, "f0007"},
        {"#", 42, "f42"},
        {"######", 18446744073709551615ULL, "f18446744073709551615"},
    };
    const take::Take take = MakeTake({});
    for (const Case& c : cases)
    {
        const OutputConfig config = CreateOrFail(take, "/f" + c.run);
        EXPECT_EQ(config.GetFramePath(c.frame, "", "t", {}), Root() + "/" + c.name)
            << c.run << " " << c.frame;
    }
}

TEST_F(OutputConfigTest, UnusablePathTemplatesGiveNoConfiguration)
{
    struct Case
    {
        std::string pathFormat;
        std::string shot;
        std::string message;
    };
    const std::string multiple = "Multiple padding sequences are not permitted.";
    const std::vector<Case> cases{
        {"/##/<track>/####", "SH1", multiple},
        {"/<track>/<take_name>", "SH1", "Padding specifier not found"},
        {"", "SH1", "Padding specifier not found"},
        // Runs are counted after the take tags, so a '#' that a take value brings in counts too.
        {"/<shot>/####", "a#b", multiple},
    };
    for (const Case& c : cases)
    {
        TakeValues values;
        values.shot = c.shot;
        const LineRecorder recorder;
        // Create returns an empty optional, and the recorder holds exactly one error naming the
        // reason.
        EXPECT_FALSE(OutputConfig::Create(MakeTake(values), Root(), c.pathFormat, kDefaultNameFormat))
            << c.pathFormat;
        EXPECT_EQ(recorder.Records(),
                  (std::vector<LoggedLine>{{log::Level::Error, "OutputConfig::Create", c.message}}))
            << c.pathFormat;
    }
}

TEST_F(OutputConfigTest, CameraWithoutMediaSourceEmptiesThePath)
{
    TakeValues values;
    values.cameras.clear();
    const LineRecorder recorder;
    EXPECT_FALSE(OutputConfig::Create(MakeTake(values), Root(), "/<camera>/####", kDefaultNameFormat));
    // The failing camera tag empties the whole expanded path, so the padding check after it fails
    // too, giving two records in that order.
    EXPECT_EQ(recorder.Records(),
              (std::vector<LoggedLine>{
                  {log::Level::Error, "TagFormatter", "Take has no MediaSource!"},
                  {log::Level::Error, "OutputConfig::Create", "Padding specifier not found"}}));
}

TEST_F(OutputConfigTest, TemplatesThatClimbOutOfTheRootGiveNoConfiguration)
{
    // Each template climbs above the root once its ".." segments are resolved, including the one
    // that climbs past the project value P1.
    for (const std::string format : {"/../x/####", "/a/../../x/####", "/<project>/../../####"})
    {
        const LineRecorder recorder;
        EXPECT_FALSE(OutputConfig::Create(MakeTake({}), Root(), format, kDefaultNameFormat)) << format;
        ASSERT_EQ(recorder.Records().size(), 1u) << format;
        EXPECT_EQ(recorder.Records()[0].context, "OutputConfig::Create");
    }
    // Climbing that stays inside the root is fine.
    EXPECT_TRUE(OutputConfig::Create(MakeTake({}), Root(), "/a/../b/####", kDefaultNameFormat));
}

TEST_F(OutputConfigTest, HostileTakeValuesStayBelowTheRoot)
{
    TakeValues values;
    values.project = "..";
    values.sequence = "../../x";
    values.cameras = {"a/b"};
    values.shot = "A$1";
    // Take values with "..", slashes and "$" are accepted. In paths they become "__", ".._.._x"
    // and "a_b", while "$" is kept, and GetTakeName still returns the raw name.
    const OutputConfig config = CreateOrFail(MakeTake(values));
    EXPECT_EQ(config.GetTakeName(), "A$1_3_a/b");

    const std::string file = config.GetFilePath(".json", "Camera", {});
    EXPECT_EQ(file, Root() + "/__/.._.._x/A$1_3_a_b_10000000/Camera/A$1_3_a_b_.json");
    EXPECT_TRUE(IsBelowRoot(file));
    EXPECT_TRUE(IsBelowRoot(config.GetFramePath(1, ".exr", "LensDistortion", {})));
    EXPECT_TRUE(IsBelowRoot(config.GetTakeFolder({})));
}

TEST_F(OutputConfigTest, ATakeNameThatWouldClimbGivesNoPath)
{
    // The check at creation sees the tag; only the expanded name could climb, so the finished path is
    // checked again.
    const OutputConfig config = CreateOrFail(MakeTake({}), "/..<take_name>/####", "");
    error::Error error;
    EXPECT_EQ(config.GetFilePath(".json", "Camera", {}, error), "");
    EXPECT_EQ(error.value, 4);
    EXPECT_EQ(error.CategoryName(), "Export");
    EXPECT_EQ(config.GetFramePath(3, ".json", "Camera", {}), "");
}

TEST_F(OutputConfigTest, ARootThatSanitisingRepairsStillHoldsThePaths)
{
    // The ':' in the root is replaced by '_', and every path is built on the repaired root.
    const std::string root = Root() + "/not:yet";
    const std::optional<OutputConfig> config =
        OutputConfig::Create(MakeTake({}), root, kDefaultPathFormat, kDefaultNameFormat);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->GetFilePath(".json", "Camera", {}),
              Root() + "/not_yet/P1/S1/SH1_3_CamA_10000000/Camera/SH1_3_CamA_.json");
    EXPECT_EQ(config->GetTakeFolder({}), Root() + "/not_yet/P1/S1/SH1_3_CamA_10000000");
}

TEST_F(OutputConfigTest, TimecodeTakeNameIsMadeSafeInPaths)
{
    const OutputConfig config = CreateOrFail(MakeTake({}), "/<take_name>/####", "<take_start_tc>");
    // The start timecode keeps its colons in the take name; the colons become underscores only in
    // the path.
    EXPECT_EQ(config.GetTakeName(), "10:00:00:00-A");
    EXPECT_EQ(config.GetFilePath("", "Camera", {}), Root() + "/10_00_00_00-A");
}

TEST_F(OutputConfigTest, ExtensionIsAppendedOnlyWhenItLooksLikeOne)
{
    struct Case
    {
        std::string extension;
        std::string appended;
    };
    const std::vector<Case> cases{
        {"", ""}, {".", ""}, {"json", "json"}, {".json", ".json"}, {".j_", ""}, {".mp4", ".mp4"}, {"a", ""},
    };
    // The template has no tags, so only the extension varies between cases: "json" is appended as
    // it is, while "a", "." and ".j_" add nothing.
    const OutputConfig config = CreateOrFail(MakeTake({}), "/f####", "");
    for (const Case& c : cases)
    {
        // The join keeps both separators until the path is finished.
        EXPECT_EQ(config.ExpandTags("t", c.extension, {}), Root() + "//f####" + c.appended) << c.extension;
    }
}

TEST_F(OutputConfigTest, ClipEndsFallBackOnlyWhenUnset)
{
    const OutputConfig config = CreateOrFail(MakeTake({}), "/<clip_start_tc>-<clip_end_tc>/####", "");
    // A default-constructed Timecode is what counts as unset.
    const time::Timecode unset;
    struct Case
    {
        time::TimecodeRange clip;
        std::string folder;
    };
    // An empty range falls back to the take's recorded 10:00:00:00 to 10:00:05:12, and each unset
    // end falls back on its own.
    const std::vector<Case> cases{
        {{}, "10000000-10000512"},
        {{unset, At(11, 2)}, "10000000-11000002"},
        {{At(9), unset}, "09000000-10000512"},
        {{At(9), At(11)}, "09000000-11000000"},
        // Only a timecode equal to the default falls back: a drop-frame midnight is a chosen time.
        {{time::Timecode(true, false), At(11)}, "00000000-11000000"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(config.ExpandTags("t", "", c.clip), Root() + "//" + c.folder + "/####");
    }
}

TEST_F(OutputConfigTest, TakeFolderIsTheFolderAboveTheTrack)
{
    struct Case
    {
        std::string format;
        std::string folder;
    };
    // The take folder is the folder holding the segment with the track tag, or the file's own
    // folder when there is none. For example, "<track>_####" gives the root itself.
    const std::vector<Case> cases{
        {kDefaultPathFormat, "/P1/S1/SH1_3_CamA_10000000"},
        {"/<project>/<take_name>_<track>_####", "/P1"},
        {"/<project>/<take_name>/f_####", "/P1/SH1_3_CamA"},
        {"<track>_####", ""},
    };
    for (const Case& c : cases)
    {
        const OutputConfig config = CreateOrFail(MakeTake({}), c.format);
        EXPECT_EQ(config.GetTakeFolder({}), Root() + c.folder) << c.format;
    }
    // GetTakeFolder only builds names; it creates no folders.
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

TEST_F(OutputConfigTest, CopiesNameTheSameFiles)
{
    const OutputConfig config = CreateOrFail(MakeTake({}));
    // A copy must name the same files, and its stored path must already have <project> filled in.
    const OutputConfig copy = config;
    EXPECT_EQ(copy.GetFramePath(9, ".exr", "LensUndistortion", {}),
              config.GetFramePath(9, ".exr", "LensUndistortion", {}));
    EXPECT_THAT(copy.GetFramePath(9, ".exr", "LensUndistortion", {}),
                EndsWith("/LensUndistortion/SH1_3_CamA_0009.exr"));
    EXPECT_THAT(copy.GetPath(), Not(HasSubstr("<project>")));
}
} // namespace
} // namespace zu::dlvo
