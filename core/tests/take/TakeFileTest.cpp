/*
 * Table-driven checks that ReadTake turns a JSON object into a Take, member by member. Each Case
 * pairs a JSON text with a check lambda, and the parameterized test decodes that text through
 * Decode, then runs the lambda on the result. The cases show that a missing member, a member of
 * the wrong kind or text that is not JSON leaves the matching default in place and does not fail.
 * The two plain tests at the end cover caller-supplied defaults, the bare range reader and the
 * null-payload paths.
 */
#include "take/ReadTake.h"
#include "json/JsonReading.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zu::dlvo::take
{
namespace
{

// value owns the parsed object and outlives the ReadTake call, which reads through its raw
// pointer; defaults is what each missing or unusable member falls back to.
Take Decode(const std::string& json, const Take& defaults = Take())
{
    const auto value = containers::MakeCompoundValue(utility::ReadJsonObject(json));
    return ReadTake(value.get(), defaults);
}

std::string Label(const time::Timecode& timecode)
{
    char text[16] = {};
    timecode.ToString(false, true, text);
    return text;
}

// Gives back "-" when there is no media source, so a source with an empty track list
// (NumberTracks) can be told apart from having no source at all.
std::vector<std::string> Tracks(const Take& take)
{
    return take.GetMediaSourceCount() > 0 ? take.GetMediaSource(0)->GetTracks()
                                          : std::vector<std::string>{"-"};
}

// name becomes the generated test name, so gtest requires it to be unique and made of letters,
// digits or underscores.
struct Case
{
    const char* name;
    const char* json;
    std::function<void(const Take&)> check;
};

class TakeFileTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(TakeFileTest, Decodes)
{
    const Case& c = GetParam();
    // Attaches the JSON text to any failure inside the lambda, which would otherwise only point
    // into kCases.
    SCOPED_TRACE(c.json);
    c.check(Decode(c.json));
}

// State 1 is what "noerror" decodes to and 0 is the default, so a word in the wrong case or a
// boolean gives 0. Frame mode defaults to 3, which "progressive" also gives, and "PSF" gives 2,
// while a number keeps 3. A framerate given as text stays 0.
const Case kCases[] = {
    {"Empty", "{}",
     [](const Take& t)
     {
         EXPECT_EQ(t, Take());
         EXPECT_EQ(t.GetState(), 0);
     }},
    {"NotJson", "this is no JSON", [](const Take& t) { EXPECT_EQ(t, Take()); }},
    {"StateNoError", R"({"state": "noerror"})", [](const Take& t) { EXPECT_EQ(t.GetState(), 1); }},
    {"StateWrongCase", R"({"state": "NoError"})", [](const Take& t) { EXPECT_EQ(t.GetState(), 0); }},
    {"StateBoolean", R"({"state": true})", [](const Take& t) { EXPECT_EQ(t.GetState(), 0); }},
    {"WholeFrameRate", R"({"framerate": 25})", [](const Take& t) { EXPECT_EQ(t.GetFrameRate(), 25.0); }},
    {"RealFrameRate", R"({"framerate": 29.97})", [](const Take& t) { EXPECT_EQ(t.GetFrameRate(), 29.97); }},
    {"TextFrameRate", R"({"framerate": "25"})", [](const Take& t) { EXPECT_EQ(t.GetFrameRate(), 0.0); }},
    {"FrameModeLowerCase", R"({"framemode": "progressive"})",
     [](const Take& t) { EXPECT_EQ(t.GetFrameMode(), 3); }},
    {"FrameModePsf", R"({"framemode": "PSF"})", [](const Take& t) { EXPECT_EQ(t.GetFrameMode(), 2); }},
    {"FrameModeNumber", R"({"framemode": 1})", [](const Take& t) { EXPECT_EQ(t.GetFrameMode(), 3); }},
    {"MixedTracks", R"({"media_sources": [{"tracks": ["Camera", 7]}]})",
     [](const Take& t) {
         // A number inside a mixed track list becomes an empty string and is not dropped, so both
         // positions remain.
         EXPECT_EQ(Tracks(t), (std::vector<std::string>{"Camera", ""}));
     }},
    {"NumberTracks", R"({"media_sources": [{"tracks": [1, 2]}]})",
     [](const Take& t) { EXPECT_TRUE(Tracks(t).empty()); }},
    // A list of numbers only arrives as a typed vector and keeps the default; a mixed list is read.
    {"NumberMediaSources", R"({"media_sources": [5, 6]})",
     [](const Take& t) { EXPECT_EQ(t.GetMediaSourceCount(), 0u); }},
    {"NonObjectMediaSources", R"({"media_sources": [5, "x"]})",
     [](const Take& t)
     {
         // Each entry that is not an object still yields one default media source, so the count
         // follows the list length.
         ASSERT_EQ(t.GetMediaSourceCount(), 2u);
         EXPECT_EQ(*t.GetMediaSource(0), MediaSource());
         EXPECT_EQ(*t.GetMediaSource(1), MediaSource());
     }},
    {"MediaSourcesNotAList", R"({"media_sources": {"type": "camera"}})",
     [](const Take& t) { EXPECT_EQ(t.GetMediaSourceCount(), 0u); }},
    {"MediaSourceMembers",
     R"({"media_sources": [{"type": "camera", "id": 3, "version": "2", "source.name": "A",
         "source.description": "main", "source.metadata": {"lens": "35mm"}}, {"source.metadata": "text"}]})",
     [](const Take& t)
     {
         // id is read as a number and version as text; the second source's metadata is a string
         // and reads as empty metadata without failing.
         ASSERT_EQ(t.GetMediaSourceCount(), 2u);
         const MediaSource& first = *t.GetMediaSource(0);
         EXPECT_STREQ(first.GetType(), "camera");
         EXPECT_EQ(first.GetId(), 3);
         EXPECT_STREQ(first.GetVersion(), "2");
         EXPECT_STREQ(first.GetName(), "A");
         EXPECT_STREQ(first.GetDescription(), "main");
         EXPECT_TRUE(first.GetMetadata()->Has("lens"));
         EXPECT_TRUE(t.GetMediaSource(1)->GetMetadata()->IsEmpty());
     }},
    {"TimecodeCarries", R"({"timecode_recorded": {"start": {"hours": 25, "seconds": 75, "frames": 250}}})",
     [](const Take& t)
     {
         // Overflowing fields carry upward: 75 seconds become 1 minute 15 seconds, and 25 hours
         // wrap to 01. The test expects 250 frames to read back as 199. The absent end keeps its
         // all-zero default.
         EXPECT_EQ(Label(*t.GetMasterTimecodeRangeRecorded()->GetStart()), "01:01:15:199");
         EXPECT_EQ(Label(*t.GetMasterTimecodeRangeRecorded()->GetEnd()), "00:00:00:00");
     }},
    {"TimecodeBadMember",
     R"({"timecode_available": {"end": {"hours": "x", "minutes": 2, "is_drop_frame": true}}})",
     [](const Take& t) { EXPECT_EQ(Label(*t.GetMasterTimecodeRangeAvailable()->GetEnd()), "00:02:00;00"); }},
    {"TimePointStartOnly", R"({"timepoint_recorded": {"start": "2024-03-05T07:08:09.045Z"}})",
     [](const Take& t)
     {
         EXPECT_EQ(t.GetMasterTimePointRangeRecorded()->GetStart()->GetMillisecondsSinceEpoch(),
                   1709622489045);
         EXPECT_EQ(t.GetMasterTimePointRangeRecorded()->GetEnd()->GetMillisecondsSinceEpoch(), 0);
     }},
    {"TimePointUnparsable", R"({"timepoint_available": {"start": "yesterday", "end": 5}})",
     [](const Take& t)
     { EXPECT_EQ(t.GetMasterTimePointRangeAvailable()->GetStart()->GetMillisecondsSinceEpoch(), 0); }},
    {"SlateAndIds",
     R"({"id": "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0", "project": "Proj", "session_id": 1234,
         "slate": {"project": "P", "shot": "S", "take_number": 7, "user_comment": "ok", "episode": 3}})",
     [](const Take& t)
     {
         EXPECT_STREQ(t.GetId(), "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0");
         EXPECT_STREQ(t.GetProject(), "Proj");
         EXPECT_EQ(t.GetSessionId(), 1234);
         // P, S, 7 and ok sit where the JSON's project, shot, take_number and user_comment land.
         // Every other argument is empty, so the episode member changes nothing this equality
         // sees.
         EXPECT_EQ(*t.GetSlate(), Slate("P", "", "", "S", 7, "", "", "", "", "ok"));
     }},
    {"WrongKinds", R"({"id": 5, "project": ["a", "b"], "session_id": "abc", "slate": "s", "tracks": null})",
     [](const Take& t) { EXPECT_EQ(t, Take()); }},
};

INSTANTIATE_TEST_SUITE_P(Members, TakeFileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(TakeFileDefaultsTest, MissingMembersKeepTheCallersDefaults)
{
    // Every default differs from a fresh Take, so the final equality holds only if the read
    // overwrote none of them. Even an empty media_sources list keeps the caller's source.
    Take defaults(42, "Fallback");
    defaults.SetFrameRate(50.0);
    defaults.SetFrameMode(1);
    const MediaSource source("camera", 1, "", "", "");
    defaults.AddMediaSource(&source);
    const Take decoded = Decode(R"({"media_sources": [], "framerate": null})", defaults);
    EXPECT_EQ(decoded, defaults);
}

TEST(TakeFileDefaultsTest, TimecodeRangeReaderServesRangeArguments)
{
    const auto value = containers::MakeCompoundValue(utility::ReadJsonObject(
        R"({"start": {"hours": 1}, "end": {"hours": 2, "field": 1, "is_interlaced": true}})"));
    const time::TimecodeRange range = ReadTimecodeRange(value.get(), time::TimecodeRange());
    EXPECT_EQ(Label(*range.GetStart()), "01:00:00:00");
    EXPECT_EQ(range.GetEnd()->GetField(), 1);

    // A compound value built from null has no payload. Both readers then return their defaults
    // unchanged, as ReadTake does when given a null value outright.
    const auto empty = containers::MakeCompoundValue(nullptr);
    EXPECT_EQ(empty->GetPayload(), nullptr);
    EXPECT_EQ(ReadTimecodeRange(empty.get(), range), range);
    EXPECT_EQ(ReadTake(nullptr, Take("x")), Take("x"));
}

} // namespace
} // namespace zu::dlvo::take
