#include "io/FarOffSampleTimes.h"
#include "zu/testing/LogCapture.h"

#include <gmock/gmock.h>

#include <limits>

namespace zu::io
{
namespace
{

struct Neighbours
{
    int64_t before;
    int64_t time;
    int64_t after;
    bool farOff;
};

class LiesFarFromNeighboursTest : public ::testing::TestWithParam<Neighbours>
{
};

TEST_P(LiesFarFromNeighboursTest, OnlyATimeMoreThanASecondOutsideBothNeighbours)
{
    EXPECT_EQ(LiesFarFromNeighbours(GetParam().before, GetParam().time, GetParam().after), GetParam().farOff);
}

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Times, LiesFarFromNeighboursTest,
    ::testing::Values(Neighbours{0, 40, 80, false},
                      // A pause lies between two samples.
                      Neighbours{0, 40, 600000, false}, Neighbours{0, 599960, 600000, false},
                      // A resend stored after its original, or two samples a second apart.
                      Neighbours{0, 1000, 0, false}, Neighbours{0, 1080, 80, false},
                      Neighbours{0, 1081, 80, true}, Neighbours{1000, -1, 2000, true},
                      Neighbours{1709622489165, 1159866675317, 1709622489245, true},
                      // Times at the ends of the 64-bit range do not wrap.
                      Neighbours{kMin, kMin, kMin, false}, Neighbours{kMax, kMax, kMax, false},
                      Neighbours{kMax, kMin, kMax, true}, Neighbours{kMin, kMax, kMin, true}));

dlvo::UserHeader HeaderAt(int64_t arrival, uint32_t seconds)
{
    dlvo::UserHeader header;
    header.arrivalTime = arrival;
    header.timecode =
        time::Timecode(uint16_t{10}, uint16_t{0}, seconds, uint8_t{0}, uint8_t{0}, false, false);
    return header;
}

// A sample is judged once its next neighbour is noted; the warning names it, its place and the time doubted.
TEST(FarOffSampleTimes, WarnsOnceForTheSampleBetweenTwoThatAgree)
{
    zu::testing::LogCapture logs;
    FarOffSampleTimes times("Camera.herd");
    times.Note({0, 1}, HeaderAt(1000, 1));
    times.Note({100, 2}, HeaderAt(1040, 9));
    EXPECT_TRUE(logs.Records().empty());
    times.Note({200, 3}, HeaderAt(1080, 1));
    times.Note({300, 4}, HeaderAt(1120, 1));
    ASSERT_EQ(logs.Records().size(), 1u);
    EXPECT_EQ(logs.Records()[0].level, log::Level::Warning);
    EXPECT_THAT(
        logs.Records()[0].message,
        ::testing::HasSubstr("sample 2 at byte 100 of recording file \"Camera.herd\" holds a time more than "
                             "1000 ms outside those of the samples around it, timecode second of the day "
                             "(ms) 36009000 (samples around it: 36001000 and 36001000)"));
    times.Reset();
    times.Note({300, 4}, HeaderAt(90000, 1));
    EXPECT_EQ(logs.Records().size(), 1u);
}

} // namespace
} // namespace zu::io
