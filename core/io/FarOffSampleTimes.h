#pragma once

#include "io/DamagedRecording.h"
#include "io/UserHeader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace zu::io
{

// How far (milliseconds) a sample's time may lie outside those of the samples before and after it before
// the walk doubts it. Samples arrive and are stamped in file order within a frame period or two; a late
// resend is stored after its original and a pause lies between two samples, so neither leaves that span.
inline constexpr int64_t kFarOffMs = 1000;

// Whether `time` lies more than kFarOffMs before both neighbours' times or after both.
bool LiesFarFromNeighbours(int64_t before, int64_t time, int64_t after);

// Watches the times in one recording file's user headers, in file order, and logs a WARNING for a sample
// whose arrival time or timecode (to the second) lies far from both of its neighbours', as one changed
// digit or base64 character gives. The header decodes, so only its plausibility is in doubt, and a real
// clock step looks the same: the walk never drops or moves the sample for it and makes no record, which
// would fail the export of a good take (the export reports the sample if its range then leaves it out
// between kept ones). The first and last samples, with one neighbour, are not judged.
class FarOffSampleTimes
{
public:
    explicit FarOffSampleTimes(std::string file) : file_(std::move(file)) {}

    // The next sample of the walk; judges the one before it, whose neighbours are known now.
    void Note(const SamplePlace& place, const dlvo::UserHeader& header);
    // Starts again before the first sample.
    void Reset();

    // The times judged: the arrival time, and the timecode's time of day to the second, in milliseconds.
    struct Times
    {
        SamplePlace place;
        int64_t arrival = 0;
        int64_t timecode = 0;
    };

private:
    void Judge(const Times& sample) const;

    std::string file_;
    std::optional<Times> beforeLast_;
    std::optional<Times> last_;
};

} // namespace zu::io
