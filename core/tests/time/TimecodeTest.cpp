/*
 * Tests the frame rate value and the timecode label. It covers rate validity, how each setter
 * normalises or stores fields, field storage, equality and ordering, millisecond conversion with
 * whole milliseconds per frame, and rates unusable for conversion. It also covers the text forms
 * and their byte limit. Set, SetMinutes and SetSeconds carry overflow into larger units and wrap
 * hours at 24, while SetHours and SetFrames store as given, and the tests pin each rule.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "time/FrameRate.h"
#include "time/Timecode.h"

namespace zu::time
{
namespace
{

// Checks only the four label fields; field and flags are left to callers.
void ExpectLabel(const Timecode& timecode, uint16_t hours, uint16_t minutes, uint32_t seconds, uint8_t frames)
{
    EXPECT_EQ(timecode.GetHours(), hours);
    EXPECT_EQ(timecode.GetMinutes(), minutes);
    EXPECT_EQ(timecode.GetSeconds(), seconds);
    EXPECT_EQ(timecode.GetFrames(), frames);
}

std::string Text(const Timecode& timecode, bool withField, bool withSeparators)
{
    // The 'x' prefill shows any byte ToString skipped; 16 bytes is the size the text form is cut
    // to.
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    timecode.ToString(withField, withSeparators, buffer);
    return buffer;
}

TEST(FrameRate, UnsetAndNonFiniteRatesAreInvalid)
{
    EXPECT_EQ(FrameRate().GetValue(), 1.7976931348623157e308);
    // Only an unset or non-finite rate is invalid; zero and negative rates still count as valid
    // and are handled by the conversions instead.
    EXPECT_FALSE(FrameRate().IsValid());
    EXPECT_FALSE(FrameRate(std::numeric_limits<double>::infinity()).IsValid());
    EXPECT_FALSE(FrameRate(std::nan("")).IsValid());
    EXPECT_TRUE(FrameRate(0.0).IsValid());
    EXPECT_TRUE(FrameRate(-5.0).IsValid());
    EXPECT_TRUE(FrameRate(29.97).IsValid());
}

TEST(TimecodeNormalising, SetCarriesSecondsAndMinutesAndWrapsHours)
{
    Timecode timecode;
    // 75 seconds carry one minute, 60 minutes carry one hour, and hour 24 wraps to 0, giving
    // 00:00:15:03.
    timecode.Set(23, 59, 75, 3);
    ExpectLabel(timecode, 0, 0, 15, 3);

    // 150 minutes are 2 hours 30, so 10 becomes 12:30.
    timecode.Set(10, 150, 0, 0);
    ExpectLabel(timecode, 12, 30, 0, 0);
}

TEST(TimecodeNormalising, ConstructorLimitsFramesButSetFramesStoresAsGiven)
{
    // The constructor limits frames, so 250 reads back as 199, while SetFrames below keeps 250.
    const Timecode constructed(int32_t{1}, int32_t{2}, int64_t{3}, uint8_t{250}, uint8_t{0}, false, false);
    EXPECT_EQ(constructed.GetFrames(), 199);

    Timecode timecode;
    timecode.SetFrames(250);
    EXPECT_EQ(timecode.GetFrames(), 250);
}

TEST(TimecodeNormalising, SetMinutesAndSetSecondsCarry)
{
    Timecode timecode(uint16_t{23}, uint16_t{10}, 20u, uint8_t{5}, uint8_t{0}, false, false);
    // 75 minutes carry one hour onto 23, which wraps to 0, leaving 00:15:20:05.
    timecode.SetMinutes(75);
    ExpectLabel(timecode, 0, 15, 20, 5);

    Timecode midnight;
    midnight.SetSeconds(3600);
    ExpectLabel(midnight, 1, 0, 0, 0);
}

TEST(TimecodeNormalising, SetHoursStoresUncheckedUntilTheNextNormalisingSetter)
{
    Timecode timecode;
    // SetHours keeps 30 as given; the next carrying setter wraps it, 30 mod 24 = 6.
    timecode.SetHours(30);
    EXPECT_EQ(timecode.GetHours(), 30);
    timecode.SetMinutes(0);
    EXPECT_EQ(timecode.GetHours(), 6);
}

TEST(TimecodeNormalising, SetKeepsTheInterlacedFlag)
{
    Timecode timecode(uint16_t{1}, uint16_t{2}, 3u, uint8_t{4}, uint8_t{1}, true, true);
    // The six-argument Set takes a drop-frame flag but leaves the interlaced flag as it was.
    timecode.Set(5, 6, 7, 8, 0, false);
    EXPECT_TRUE(timecode.IsInterlaced());
    EXPECT_FALSE(timecode.IsDropFrame());
}

TEST(TimecodeField, OnlyZeroAndOneAreStoredAndProgressiveReadsZero)
{
    Timecode timecode(true);
    timecode.SetField(1);
    EXPECT_EQ(timecode.GetField(), 1);
    // Field value 2 is stored as 1; once progressive, GetField reads 0 whatever is stored.
    timecode.SetField(2);
    EXPECT_EQ(timecode.GetField(), 1);

    timecode.SetInterlaced(false);
    EXPECT_EQ(timecode.GetField(), 0);
}

TEST(TimecodeEquality, ComparesTheStoredFieldEvenWhenProgressive)
{
    Timecode fieldA;
    Timecode fieldB;
    fieldB.SetField(1);
    // Both read field 0, yet Equals sees the stored 1, and it compares the drop-frame flag as
    // well.
    EXPECT_EQ(fieldA.GetField(), fieldB.GetField());
    EXPECT_FALSE(fieldA.Equals(&fieldB));
    fieldB.SetField(0);
    EXPECT_TRUE(fieldA.Equals(&fieldB));
    fieldB.SetDropFrame(true);
    EXPECT_FALSE(fieldA.Equals(&fieldB));
}

struct OrderCase
{
    const char* name;
    Timecode later;
    Timecode earlier;
};

TEST(TimecodeOrdering, ComparesLabelThenFieldIgnoringFlags)
{
    // Each pair differs in the unit named, with smaller units set high so larger units must decide
    // first; frames decide before the field, so 199 with field A is after 1 with field B.
    const OrderCase cases[] = {
        {"hours", Timecode(int32_t{2}, 0, int64_t{0}, 0, 0, false, false),
         Timecode(int32_t{1}, 59, int64_t{59}, 29, 1, false, false)},
        {"minutes", Timecode(int32_t{0}, 2, int64_t{0}, 0, 0, false, false),
         Timecode(int32_t{0}, 1, int64_t{59}, 29, 0, false, false)},
        {"seconds", Timecode(int32_t{0}, 0, int64_t{2}, 0, 0, false, false),
         Timecode(int32_t{0}, 0, int64_t{1}, 29, 0, false, false)},
        {"frames_unsigned", Timecode(int32_t{0}, 0, int64_t{0}, 199, 0, false, false),
         Timecode(int32_t{0}, 0, int64_t{0}, 1, 1, false, false)},
        {"field", Timecode(int32_t{0}, 0, int64_t{0}, 5, 1, false, true),
         Timecode(int32_t{0}, 0, int64_t{0}, 5, 0, false, true)},
    };
    for (const OrderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.later.IsAfter(c.earlier));
        EXPECT_TRUE(c.later.IsAfterOrEqual(c.earlier));
        EXPECT_FALSE(c.earlier.IsAfter(c.later));
        EXPECT_FALSE(c.earlier.IsAfterOrEqual(c.later));
    }

    const Timecode plain(int32_t{1}, 2, int64_t{3}, 4, 0, false, false);
    const Timecode flagged(int32_t{1}, 2, int64_t{3}, 4, 0, true, true);
    // Labels equal except for both flags are neither after the other, yet each is after-or-equal,
    // so ordering ignores the flags.
    EXPECT_FALSE(plain.IsAfter(flagged));
    EXPECT_FALSE(flagged.IsAfter(plain));
    EXPECT_TRUE(plain.IsAfterOrEqual(flagged));
    EXPECT_TRUE(flagged.IsAfterOrEqual(plain));
}

TEST(TimecodeMilliseconds, UsesWholeMillisecondsPerFrame)
{
    const Timecode oneSecond(uint16_t{0}, uint16_t{0}, 1u, uint8_t{0}, uint8_t{0}, false, false);
    // At 29.97 a frame is a whole 33 ms (1000 / 29.97 ≈ 33.4) and one second is 30 frames, so 30 ×
    // 33 = 990; at 25 it is 25 × 40 = 1000.
    EXPECT_EQ(oneSecond.ToMilliseconds(FrameRate(29.97)), 990u);
    EXPECT_EQ(oneSecond.ToMilliseconds(FrameRate(25.0)), 1000u);

    // 20 ms per field: frame count 50 of field A, doubled.
    const Timecode interlaced(uint16_t{0}, uint16_t{0}, 1u, uint8_t{0}, uint8_t{0}, false, true);
    EXPECT_EQ(interlaced.ToMilliseconds(FrameRate(25.0)), 1000u);

    Timecode fromMilliseconds;
    // 990 ms at 33 ms per frame is 30 frames, 00:00:01:00; after a 0 ms call the label must still
    // equal one second.
    fromMilliseconds.SetFromMilliseconds(990, FrameRate(29.97));
    EXPECT_TRUE(fromMilliseconds == oneSecond);
    fromMilliseconds.SetFromMilliseconds(0, FrameRate(29.97));
    EXPECT_TRUE(fromMilliseconds == oneSecond);
}

struct UnusableRateCase
{
    const char* name;
    double rate;
    bool interlaced;
    bool frameCountIgnored;
};

std::ostream& operator<<(std::ostream& out, const UnusableRateCase& testCase)
{
    return out << testCase.name;
}

// Rates without a whole number of milliseconds per frame never divide by zero nor
// convert an out-of-range double: conversions give 0 and setters change nothing.
const UnusableRateCase kUnusableRates[] = {
    {"zero", 0.0, false, true},
    {"unset", FrameRate::kUnset, false, true},
    {"nan", std::nan(""), false, true},
    {"infinite", std::numeric_limits<double>::infinity(), false, true},
    {"negative", -5.0, false, true},
    {"lowest", std::numeric_limits<double>::lowest(), false, true},
    {"beyond_uint64", 1e30, false, true},
    {"below_a_millisecond", 2000.0, false, false},
    {"below_a_millisecond_per_field", 600.0, true, false},
};

class TimecodeUnusableRate : public testing::TestWithParam<UnusableRateCase>
{
protected:
    Timecode Sample() const
    {
        // Drop-frame, field B and the case's interlaced flag make any accidental change show up in
        // equality.
        return Timecode(uint16_t{1}, uint16_t{2}, 3u, uint8_t{4}, uint8_t{1}, true, GetParam().interlaced);
    }
};

TEST_P(TimecodeUnusableRate, MillisecondsAreZero)
{
    // Whole milliseconds per frame reach zero below 1 ms: 1000 / 2000 = 0.5, and at 600 interlaced
    // a field takes 1000 / 1200.
    EXPECT_EQ(Sample().ToMilliseconds(FrameRate(GetParam().rate)), 0u);
}

TEST_P(TimecodeUnusableRate, SetFromMillisecondsChangesNothing)
{
    Timecode timecode = Sample();
    timecode.SetFromMilliseconds(123456, FrameRate(GetParam().rate));
    EXPECT_TRUE(timecode == Sample());
}

TEST_P(TimecodeUnusableRate, SetFromFrameCountChangesNothingWithoutWholeFrames)
{
    // Rates with whole frames per second still label frame counts.
    Timecode timecode = Sample();
    timecode.SetFromFrameCount(123456, FrameRate(GetParam().rate));
    // At 2000 fps and at 600 fps interlaced the count is still labelled, so the label changes;
    // every other rate here leaves it equal.
    EXPECT_EQ(timecode == Sample(), GetParam().frameCountIgnored);
}

INSTANTIATE_TEST_SUITE_P(Rates, TimecodeUnusableRate, testing::ValuesIn(kUnusableRates),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase
{
    const char* name;
    Timecode timecode;
    bool withField;
    bool withSeparators;
    const char* text;
};

TEST(TimecodeText, Forms)
{
    const Timecode plain(uint16_t{10}, uint16_t{20}, 30u, uint8_t{12}, uint8_t{0}, false, false);
    const Timecode dropFrameFieldB(uint16_t{1}, uint16_t{0}, 0u, uint8_t{2}, uint8_t{1}, true, true);
    const Timecode progressiveFieldOne(uint16_t{0}, uint16_t{0}, 5u, uint8_t{7}, uint8_t{1}, false, false);
    // With separators, drop-frame puts ';' before frames and the field follows as -A or -B;
    // without separators the letter is appended directly. A progressive label with stored field 1
    // prints A, since its field reads 0.
    const TextCase cases[] = {
        {"separators", plain, false, true, "10:20:30:12"},
        {"digits_only", plain, false, false, "10203012"},
        {"drop_frame_field_b", dropFrameFieldB, true, true, "01:00:00;02-B"},
        {"drop_frame_no_separators", dropFrameFieldB, true, false, "01000002B"},
        {"progressive_is_field_a", progressiveFieldOne, true, false, "00000507A"},
        {"noon_field_a", Timecode(uint16_t{12}, uint16_t{0}, 0u, uint8_t{0}, uint8_t{0}, false, false), true,
         true, "12:00:00:00-A"},
    };
    for (const TextCase& c : cases)
    {
        EXPECT_EQ(Text(c.timecode, c.withField, c.withSeparators), c.text) << c.name;
    }
}

TEST(TimecodeText, UnnormalisedValuesAreCutToTheCallersSixteenBytes)
{
    Timecode timecode;
    timecode.SetHours(65535);
    timecode.SetFrames(255);

    char buffer[20];
    std::memset(buffer, '#', sizeof buffer);
    timecode.ToString(true, true, buffer);
    // Hours 65535 and frames 255 take 15 characters plus terminator, exactly 16 bytes, so the
    // field suffix is cut and bytes 16 to 19 stay '#'.
    EXPECT_EQ(std::string(buffer), "65535:00:00:255");
    EXPECT_EQ(std::strlen(buffer), 15u);
    for (std::size_t guard = 16; guard < sizeof buffer; ++guard)
    {
        EXPECT_EQ(buffer[guard], '#') << "byte " << guard;
    }

    // A null buffer is accepted; the call only has to return.
    timecode.ToString(true, true, nullptr);
}

TEST(TimecodeConversions, TotalSecondsAndFrameCountConstructor)
{
    const Timecode timecode(uint16_t{2}, uint16_t{3}, 4u, uint8_t{5}, uint8_t{0}, false, false);
    // Total seconds ignore frames: 2 × 3600 + 3 × 60 + 4 = 7384.
    EXPECT_EQ(timecode.GetTotalSeconds(), 2 * 3600 + 3 * 60 + 4);

    // Count 1800 at 29.97 drop-frame is minute 1, whose first label is frame 2.
    const Timecode fromCount(uint64_t{1800}, FrameRate(29.97), true, false);
    ExpectLabel(fromCount, 0, 1, 0, 2);
    EXPECT_TRUE(fromCount.IsDropFrame());

    // An unset rate gives midnight with the constructor's flags, the same as the flags-only
    // constructor.
    const Timecode unsetRate(uint64_t{1800}, FrameRate(), true, true);
    EXPECT_TRUE(unsetRate == Timecode(true, true));
}

} // namespace
} // namespace zu::time
