/*
 * Unit tests of Take's own behavior: its defaults, the hash built from session and start, which
 * members count in equality, the setters that derive available ranges from a pre-roll or
 * post-roll, refused setter arguments and media source handling. TakeStartingAt builds a take
 * whose recorded time point range is 10 ms long, starting at the given millisecond, with the given
 * session and id. Warnings are checked through a LogRecorder that captures log records while it is
 * alive.
 */
#include "take/Take.h"
#include "time/TimePoint.h"
#include "time/TimePointRange.h"
#include "time/Timecode.h"
#include "time/TimecodeRange.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace zu::dlvo::take
{
namespace
{

using LogRecord = zu::testing::CapturedLog;
using LogRecorder = zu::testing::LogCapture;

Take TakeStartingAt(int64_t sessionId, int64_t startMilliseconds, std::string id = Take::kNilId)
{
    Take take(sessionId, "project", std::move(id));
    const time::TimePointRange recorded{time::TimePoint(startMilliseconds),
                                        time::TimePoint(startMilliseconds + 10)};
    take.SetMasterTimePointRangeRecorded(&recorded);
    return take;
}

// Reads the first eight hash bytes in host byte order. The constants below match on a
// little-endian host, and the byte-array check at the end fixes the stored order on its own.
uint64_t HashValue(const TakeHash& hash)
{
    uint64_t value = 0;
    std::memcpy(&value, hash.data(), sizeof(value));
    return value;
}

std::string TimecodeText(const time::Timecode& timecode)
{
    char text[16] = {};
    timecode.ToString(false, true, text);
    return text;
}

TEST(TakeTest, DefaultTake)
{
    const Take take;
    EXPECT_EQ(take.GetFrameRate(), 0.0);
    EXPECT_EQ(take.GetFrameMode(), 3);
    EXPECT_STREQ(take.GetId(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(take.GetState(), 0);
    EXPECT_FALSE(take.IsValidId());
    EXPECT_EQ(take.GetMediaSourceCount(), 0u);
    EXPECT_EQ(take.GetMediaSource(0), nullptr);
    EXPECT_STREQ(take.GetTypeInfo().name, "zu::dlvo::take::Take");
    EXPECT_TRUE(Take("0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0").IsValidId());
}

TEST(TakeTest, HashFollowsTheFixedFormula)
{
    struct Case
    {
        int64_t session;
        int64_t start;
        uint64_t expected;
    };
    for (const Case& c :
         {Case{1234, 1709622489045, 0x0b8f2054176699b9ULL}, Case{0, 0, 0xcb34c5ae03d8f098ULL}})
    {
        const TakeHash hash = TakeStartingAt(c.session, c.start).GetHash();
        EXPECT_EQ(HashValue(hash), c.expected) << c.session << " " << c.start;
        // Only the first eight bytes carry the hash, and every later byte must be zero.
        for (std::size_t i = 8; i < hash.size(); ++i)
        {
            EXPECT_EQ(hash[i], 0) << i;
        }
    }
    const TakeHash hash = TakeStartingAt(1234, 1709622489045).GetHash();
    const uint8_t littleEndian[8] = {0xb9, 0x99, 0x66, 0x17, 0x54, 0x20, 0x8f, 0x0b};
    EXPECT_EQ(std::memcmp(hash.data(), littleEndian, 8), 0);
}

TEST(TakeTest, IdTakesNoPartInHashAndStateNoPartInEquality)
{
    const Take first = TakeStartingAt(7, 1000, "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0");
    const Take second = TakeStartingAt(7, 1000, "1b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0");
    // Takes that differ only in id hash alike but are not Equals. State, by contrast, is ignored
    // by Equals yet still copied by CopyFrom.
    EXPECT_EQ(first.GetHash(), second.GetHash());
    EXPECT_FALSE(first.Equals(&second));

    Take noError = first;
    noError.SetState(kTakeStateNoError);
    EXPECT_TRUE(noError.Equals(&first));
    Take copy;
    ASSERT_TRUE(copy.CopyFrom(&noError));
    EXPECT_EQ(copy.GetState(), kTakeStateNoError);

    Take nan = first;
    nan.SetFrameRate(std::nan(""));
    // With a NaN frame rate, operator== fails even against itself, while Equals still reports the
    // take equal to itself.
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan.Equals(&nan));
}

TEST(TakeTest, StateText)
{
    EXPECT_STREQ(TakeStateToString(1), "noerror");
    EXPECT_STREQ(TakeStateToString(0), "error");
    EXPECT_STREQ(TakeStateToString(2), "error");
}

TEST(TakeTest, RecordingStartKeepsAvailableTimecodeWithinItsDay)
{
    struct Case
    {
        time::Timecode start;
        const char* availableStart;
    };
    const Case cases[] = {{time::Timecode(0, 0, int64_t{3}, 10, 0, false, false), "00:00:03:10"},
                          {time::Timecode(10, 0, int64_t{0}, 10, 0, false, false), "09:59:55:10"}};
    for (const Case& c : cases)
    {
        Take take;
        // With the point at 20000 ms and a 5000 ms pre-roll, the available start point is 15000.
        // The timecode moves back 5 s, so 10:00:00:10 becomes 09:59:55:10. 00:00:03:10 would cross
        // into the previous day, so it stays as the available start.
        take.SetRecordingStart(time::TimePoint(20000), c.start, 5000, time::FrameRate(), 3);
        EXPECT_EQ(TimecodeText(*take.GetMasterTimecodeRangeAvailable()->GetStart()), c.availableStart);
        EXPECT_EQ(*take.GetMasterTimecodeRangeRecorded()->GetStart(), c.start);
        EXPECT_EQ(take.GetMasterTimePointRangeAvailable()->GetStart()->GetMillisecondsSinceEpoch(), 15000);
        EXPECT_EQ(take.GetFrameRate(), 0.0) << "an unset rate is not taken";
        EXPECT_EQ(take.GetFrameMode(), 3);
    }
}

TEST(TakeTest, RecordingStartTakesValidRateAndDefinedMode)
{
    Take take;
    const time::TimePoint point(1000);
    const time::Timecode code(1, 0, int64_t{0}, 0, 1, true, true);
    take.SetRecordingStart(&point, &code, 0, time::FrameRate(25.0), 1);
    EXPECT_EQ(take.GetFrameRate(), 25.0);
    EXPECT_EQ(take.GetFrameMode(), 1);
    EXPECT_EQ(*take.GetMasterTimecodeRangeAvailable()->GetStart(), code);

    // With a null timecode, the call leaves the frame rate at 25 instead of the 30 passed.
    take.SetRecordingStart(&point, nullptr, 0, time::FrameRate(30.0), 2);
    EXPECT_EQ(take.GetFrameRate(), 25.0);
}

TEST(TakeTest, RecordingEndCarriesPostRollPastMidnight)
{
    Take take;
    const time::Timecode end(23, 59, int64_t{58}, 0, 0, false, false);
    // The 5000 ms post-roll takes 23:59:58:00 past midnight to 00:00:03:00, and the available end
    // point becomes 1000 + 5000 = 6000 ms. The recorded end stays as given.
    take.SetRecordingEnd(time::TimePoint(1000), end, 5000);
    EXPECT_EQ(TimecodeText(*take.GetMasterTimecodeRangeAvailable()->GetEnd()), "00:00:03:00");
    EXPECT_EQ(take.GetMasterTimePointRangeAvailable()->GetEnd()->GetMillisecondsSinceEpoch(), 6000);
    EXPECT_EQ(*take.GetMasterTimecodeRangeRecorded()->GetEnd(), end);
}

TEST(TakeTest, SettersRefuseOtherClassesWithAWarning)
{
    Take take;
    const Slate slate("P", "", "", "", 1, "", "", "", "", "");
    take.SetSlate(&slate);
    const Take before = take;

    LogRecorder recorder;
    // Each null is refused. The take keeps its earlier state, and each setter logs one Warning
    // under its own name reading Cast failed, in call order.
    take.SetSlate(nullptr);
    take.SetMasterTimePointRangeRecorded(nullptr);
    take.SetMasterTimePointRangeAvailable(nullptr);
    take.SetMasterTimecodeRangeRecorded(nullptr);
    take.SetMasterTimecodeRangeAvailable(nullptr);
    take.AddMediaSource(nullptr);
    EXPECT_EQ(take, before);

    const std::string prefix = "zu::dlvo::take::Take::";
    const std::vector<LogRecord> expected = {
        {log::Level::Warning, prefix + "SetSlate", "Cast failed"},
        {log::Level::Warning, prefix + "SetMasterTimePointRangeRecorded", "Cast failed"},
        {log::Level::Warning, prefix + "SetMasterTimePointRangeAvailable", "Cast failed"},
        {log::Level::Warning, prefix + "SetMasterTimecodeRangeRecorded", "Cast failed"},
        {log::Level::Warning, prefix + "SetMasterTimecodeRangeAvailable", "Cast failed"},
        {log::Level::Warning, prefix + "AddMediaSource", "Cast failed"}};
    EXPECT_EQ(recorder.Records(), expected);
}

// A slate interface implemented by another class: what a foreign object looks like to the setter.
class ForeignSlate final : public Slate
{
};

TEST(TakeTest, SetSlateWithAMediaSourceLogsAndKeepsTheSlate)
{
    Take take;
    const Slate slate("P", "", "", "", 1, "", "", "", "", "");
    take.SetSlate(&slate);

    const MediaSource source;
    LogRecorder recorder;
    // The interface slot takes any object; the media source is handed over through its IObject base.
    const auto* notASlate = dynamic_cast<const ISlate*>(static_cast<const utility::IObject*>(&source));
    // SetSlate refuses this pointer, logs one warning and keeps the earlier slate. A subclass of
    // Slate, below, is accepted instead.
    take.SetSlate(notASlate);
    EXPECT_EQ(*take.GetSlate(), slate);
    ASSERT_EQ(recorder.Records().size(), 1u);
    EXPECT_EQ(recorder.Records()[0].context, "zu::dlvo::take::Take::SetSlate");

    const ForeignSlate derived;
    take.SetSlate(&derived);
    EXPECT_EQ(*take.GetSlate(), Slate()) << "a class derived from Slate is still a Slate";
}

TEST(TakeTest, MediaSourcesAreCopiedRemovedAndEnumerated)
{
    Take take;
    const MediaSource a("a", 1, "", "", ""), b("b", 2, "", "", ""), c("c", 3, "", "", "");
    take.AddMediaSource(&a);
    take.AddMediaSource(&b);
    take.AddMediaSource(&c);
    // Index 3 is past the end of three sources and changes nothing. Removing index 0 then shifts b
    // and c down, leaving two.
    take.RemoveMediaSource(3);
    take.RemoveMediaSource(0);
    ASSERT_EQ(take.GetMediaSourceCount(), 2u);
    EXPECT_STREQ(take.GetMediaSource(0)->GetType(), "b");
    EXPECT_EQ(take.GetMediaSource(2), nullptr);

    const std::unique_ptr<utility::IEnumerator<IMediaSource*>> sources(take.CreateMediaSourceEnumerator());
    // The enumerator starts on the first source without a MoveNext call. Stepping past the last
    // source returns false and makes Current null, and Reset goes back to the first.
    EXPECT_EQ(sources->Current(), take.GetMediaSource(0));
    EXPECT_TRUE(sources->MoveNext());
    EXPECT_EQ(sources->Current(), take.GetMediaSource(1));
    EXPECT_FALSE(sources->MoveNext());
    EXPECT_EQ(sources->Current(), nullptr);
    sources->Reset();
    EXPECT_STREQ(sources->Current()->GetType(), "b");
}

} // namespace
} // namespace zu::dlvo::take
