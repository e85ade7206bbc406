/*
 * Checks the JSON writers for takes, errors, paths, time points and typeless values by comparing
 * their exact text with fixed strings, plus one round trip through the JSON reader and ReadTake.
 * FullTake builds a take with every field set, and kFullTakeArray is its expected text, with
 * indentation, key order and the `}, {` joins all part of what is checked. Other cases pin the
 * words used for frame mode and state, string escaping, empty collections written as `[]`, UTC
 * formatting of negative milliseconds, and the exception raised for a type with no JSON form.
 */
#include "ErrorsJson.h"
#include "TakeJson.h"
#include "TimeJson.h"
#include "ValueJson.h"

#include "containers/Builders.h"
#include "take/Collections.h"
#include "take/ReadTake.h"
#include "zu/containers/Allocators.h"
#include "json/JsonReading.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace zu::api
{
namespace
{
using dlvo::take::MediaSource;
using dlvo::take::Slate;
using dlvo::take::Take;
using dlvo::take::TakeCollection;

// Casts to the widths the Timecode constructor takes. Frames and field go through uint8_t, so
// values above 255 would wrap.
time::Timecode MakeTimecode(int hours, int minutes, int seconds, int frames, int field, bool dropFrame,
                            bool interlaced)
{
    return time::Timecode(static_cast<int32_t>(hours), static_cast<int32_t>(minutes),
                          static_cast<int64_t>(seconds), static_cast<uint8_t>(frames),
                          static_cast<uint8_t>(field), dropFrame, interlaced);
}

// The lens entry appears as a string in the metadata. With withNullMetadata, a "note" entry
// holding an empty shared typeless object is added, and it is written as `null`.
MediaSource CameraSource(bool withNullMetadata)
{
    MediaSource source("ZuviCamera", 2, "1", {"Camera", "PointCloud"}, "CamA", "main camera");
    source.GetMetadata()->Set("lens", containers::MakeStringValue("35mm").get(), true);
    if (withNullMetadata)
    {
        const utility::OwnedPtr<containers::ISharedTypelessObject> empty(ZuSharedTypelessObjectAllocator());
        source.GetMetadata()->Set("note", empty.get(), true);
    }
    return source;
}

Take FullTake(bool withNullMetadata)
{
    // Time points are milliseconds since the epoch: 1614861296789 is written as
    // 2021-03-04T12:34:56.789Z, and the recorded end lies 60000 ms later, at 12:35:56.789Z.
    const time::TimePointRange recorded(time::TimePoint(1614861296789), time::TimePoint(1614861356789));
    const time::TimePointRange available(time::TimePoint(1614861295000), time::TimePoint(1614861358000));
    // A non-interlaced timecode keeps its field but is written with field 0.
    const time::TimecodeRange timecodeRecorded(MakeTimecode(12, 34, 56, 7, 1, false, true),
                                               MakeTimecode(12, 35, 56, 7, 1, false, false));
    const time::TimecodeRange timecodeAvailable(MakeTimecode(12, 34, 55, 0, 0, true, false),
                                                MakeTimecode(12, 35, 58, 0, 0, false, false));
    // The second source is built without a track list and with an empty description, which the
    // expected text shows as `"tracks": []` and `"source.description": ""`.
    std::vector<MediaSource> sources{CameraSource(withNullMetadata), MediaSource("Audio", 7, "3", "Mic", "")};
    // The embedded quotes in the comment check escaping inside the take writer.
    Slate slate("Demo", "E1", "Seq", "S1", 3, "2021-03-04", "Co", "Show", "Au", "comment \"quoted\"");
    // Frame mode 1 is written as "Interlaced" and state 1 as "noerror"; session 1234 and the
    // identifier string pass through unchanged.
    return Take(time::FrameRate(29.97), 1, recorded, available, timecodeRecorded, timecodeAvailable,
                std::move(sources), std::move(slate), 1234, "Demo", "5e0f2d8a-1b2c-4d3e-8f90-a1b2c3d4e5f6",
                1);
}

// Keys appear in a fixed order that is not alphabetical, and the recorded end field is 0 here
// although the take holds 1.
constexpr const char* kFullTakeArray = R"([{
        "framerate": 29.97,
        "framemode": "Interlaced",
        "timepoint_recorded": {
            "start": "2021-03-04T12:34:56.789Z",
            "end": "2021-03-04T12:35:56.789Z"
        },
        "timepoint_available": {
            "start": "2021-03-04T12:34:55.000Z",
            "end": "2021-03-04T12:35:58.000Z"
        },
        "timecode_recorded": {
            "start": {
                "hours": 12,
                "minutes": 34,
                "seconds": 56,
                "frames": 7,
                "field": 1,
                "is_drop_frame": false,
                "is_interlaced": true
            },
            "end": {
                "hours": 12,
                "minutes": 35,
                "seconds": 56,
                "frames": 7,
                "field": 0,
                "is_drop_frame": false,
                "is_interlaced": false
            }
        },
        "timecode_available": {
            "start": {
                "hours": 12,
                "minutes": 34,
                "seconds": 55,
                "frames": 0,
                "field": 0,
                "is_drop_frame": true,
                "is_interlaced": false
            },
            "end": {
                "hours": 12,
                "minutes": 35,
                "seconds": 58,
                "frames": 0,
                "field": 0,
                "is_drop_frame": false,
                "is_interlaced": false
            }
        },
        "media_sources": [{
                "type": "ZuviCamera",
                "id": 2,
                "version": "1",
                "tracks": ["Camera", "PointCloud"],
                "source.name": "CamA",
                "source.description": "main camera",
                "source.metadata": {
                    "lens": "35mm",
                    "note": null
                }
            }, {
                "type": "Audio",
                "id": 7,
                "version": "3",
                "tracks": [],
                "source.name": "Mic",
                "source.description": "",
                "source.metadata": {}
            }],
        "slate": {
            "project": "Demo",
            "episode": "E1",
            "sequence": "Seq",
            "shot": "S1",
            "take_number": 3,
            "date": "2021-03-04",
            "company": "Co",
            "show": "Show",
            "author": "Au",
            "user_comment": "comment \"quoted\""
        },
        "session_id": 1234,
        "project": "Demo",
        "id": "5e0f2d8a-1b2c-4d3e-8f90-a1b2c3d4e5f6",
        "state": "noerror"
    }])";

TEST(TakeArrayTest, WritesTheFullTakeInItsFixedLayout)
{
    // The take is built with the null metadata entry, so the expected text contains `"note":
    // null`.
    const TakeCollection takes(std::vector<Take>{FullTake(true)});
    EXPECT_EQ(kFullTakeArray, WriteTakesJson(takes));
}

TEST(TakeArrayTest, EmptyCollectionIsAnEmptyArray)
{
    // An empty collection gives `[]` with no line break inside.
    EXPECT_EQ("[]", WriteTakesJson(TakeCollection()));
}

TEST(TakeArrayTest, WordsOfFrameModeAndState)
{
    // FullTake(false) keeps the null entry out. Mode 3 and state 0 are chosen to reach the
    // fallback word "Undefined" and the word "error".
    Take take = FullTake(false);
    take.SetFrameMode(3);
    take.SetState(0);
    std::ostringstream text;
    // WriteTakeJson writes a single take object to a writer, not an array.
    json::JsonStreamWriter writer(text);
    WriteTakeJson(writer, take);
    EXPECT_NE(std::string::npos, text.str().find(R"("framemode": "Undefined")"));
    EXPECT_NE(std::string::npos, text.str().find(R"("state": "error")"));
    EXPECT_STREQ("Progressive", FrameModeName(0));
    EXPECT_STREQ("PSF", FrameModeName(2));
    // Any mode past the named ones, such as 200, maps to "Undefined".
    EXPECT_STREQ("Undefined", FrameModeName(200));
}

TEST(TakeArrayTest, WrittenTakeReadsBackToAnEqualTake)
{
    Take original = FullTake(false);
    // The field of a non-interlaced timecode is not written, so it cannot come back.
    original.GetMasterTimecodeRangeRecorded()->GetEnd()->SetField(0);
    std::ostringstream text;
    json::JsonStreamWriter writer(text);
    WriteTakeJson(writer, original);

    // The text is parsed back into a compound object; a null result means parsing failed, and the
    // assertion stops the test there.
    utility::OwnedPtr<containers::ICompoundObject> object = utility::ReadJsonObject(text.str());
    ASSERT_NE(nullptr, object);
    // The compound object is wrapped in a unique typeless object tagged with its type, and that in
    // turn in a shared typeless object, which is the form ReadTake takes. Each release() hands
    // ownership to the wrapper.
    utility::OwnedPtr<containers::IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    unique->SetData(object.release());
    unique->SetValueTypeInfo(utility::TypeInfoOf<containers::ICompoundObject>());
    utility::OwnedPtr<containers::ISharedTypelessObject> value(ZuSharedTypelessObjectAllocator());
    value->SetPayload(unique.release());

    const Take readBack = dlvo::take::ReadTake(value.get(), Take());
    EXPECT_TRUE(readBack == original);
    // The state is also compared on its own.
    EXPECT_EQ(original.GetState(), readBack.GetState());
}

struct TimeTextCase
{
    int64_t milliseconds;
    const char* text;
};

class TimeTextTest : public ::testing::TestWithParam<TimeTextCase>
{
};

// Each case pairs milliseconds since the epoch with its ISO-8601 UTC text, which has three
// fractional digits.
TEST_P(TimeTextTest, FormatsMillisecondsInUtc)
{
    EXPECT_EQ(GetParam().text, FormatTimePoint(time::TimePoint(GetParam().milliseconds)));
}

// -1 gives 23:59:59.999 on the previous day and -1500 gives 23:59:58.500, so negative values count
// back from the epoch instead of being truncated toward zero. 951782400000 checks the leap day of
// 2000.
INSTANTIATE_TEST_SUITE_P(Times, TimeTextTest,
                         ::testing::Values(TimeTextCase{0, "1970-01-01T00:00:00.000Z"},
                                           TimeTextCase{1614861296789, "2021-03-04T12:34:56.789Z"},
                                           TimeTextCase{-1, "1969-12-31T23:59:59.999Z"},
                                           TimeTextCase{-1500, "1969-12-31T23:59:58.500Z"},
                                           TimeTextCase{951782400000, "2000-02-29T00:00:00.000Z"}));

TEST(ErrorArrayTest, WritesOneRecord)
{
    // One record is written as an object with value, category and message, indented inside the
    // array.
    EXPECT_EQ(R"([{
        "value": 6,
        "category": "Export",
        "message": "no Takes were found to export"
    }])",
              WriteErrorsJson({ErrorRecord{6, "Export", "no Takes were found to export"}}));
}

TEST(ErrorArrayTest, EscapesQuotesBackslashesAndLineEnds)
{
    // The quote, backslash and newline in the message must be written as `\"`, `\\` and `\n`. A
    // negative value and an empty message are written as they are.
    const std::vector<ErrorRecord> errors{
        ErrorRecord{1, "Generic", "invalid argument \"take\" in C:\\x\nnext"},
        ErrorRecord{-1, "PointCloud", ""}};
    EXPECT_EQ(R"([{
        "value": 1,
        "category": "Generic",
        "message": "invalid argument \"take\" in C:\\x\nnext"
    }, {
        "value": -1,
        "category": "PointCloud",
        "message": ""
    }])",
              WriteErrorsJson(errors));
}

TEST(ErrorArrayTest, EmptyListIsAnEmptyArray)
{
    EXPECT_EQ("[]", WriteErrorsJson({}));
}

TEST(PathObjectTest, WritesThePathAsText)
{
    // The path is written as the only key of an object, with four-space indentation and no
    // trailing newline.
    EXPECT_EQ("{\n    \"path\": \"/out/Demo/S1_3\"\n}",
              WritePathJson(std::filesystem::path("/out/Demo/S1_3")));
}

TEST(TypelessValueTest, TypeWithoutJsonFormThrows)
{
    // Only the type info is set, to Take, a type with no JSON form; that alone is enough to reach
    // the throw.
    utility::OwnedPtr<containers::IUniqueTypelessObject> value(ZuUniqueTypelessTrivialObjectAllocator_8());
    value->SetValueTypeInfo(utility::TypeInfoOf<Take>());
    std::ostringstream text;
    json::JsonStreamWriter writer(text);
    // The writer is opened on an array first, so the value is written where an element may go.
    writer.BeginArray();
    try
    {
        WriteTypelessJson(writer, *value);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        // The message names the value's full type in quotes.
        EXPECT_STREQ("Failed to serialize object of type \"zu::dlvo::take::Take\" to a Json string",
                     error.what());
    }
}
} // namespace
} // namespace zu::api
