/*
 * Fixed values shared by the archive tests, each built so that its fields differ from their
 * defaults. TakeArchiveTest compares their archived text with stored strings, so changing any
 * value here changes those strings too.
 */
#pragma once

#include "containers/Builders.h"
#include "take/Take.h"

#include <cstdint>
#include <span>
#include <string>

namespace zu::dlvo::take::testing
{

// Views the string's characters as bytes without copying, so the span is valid only as long as
// text is.
inline std::span<const uint8_t> BytesOf(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline time::TimecodeRange LateTimecodes()
{
    return time::TimecodeRange(time::Timecode(23, 0, int64_t{0}, 0, 0, false, false),
                               time::Timecode(1, 2, int64_t{3}, 4, 1, true, true));
}

inline time::TimePointRange TenSeconds()
{
    // The two points are 10000 units apart.
    return time::TimePointRange(time::TimePoint(1709622489045), time::TimePoint(1709622499045));
}

inline Slate FullSlate()
{
    return Slate("P", "E", "Q", "S", 7, "D", "C", "W", "A", "ok");
}

inline MediaSource CameraSource(std::vector<std::string> tracks)
{
    // One string metadata entry is attached so that archives of this source include metadata.
    MediaSource source("camera", 5, "1.2", std::move(tracks), "Cam A", "main");
    const auto lens = containers::MakeStringValue("35mm");
    source.GetMetadata()->Set("lens", lens.get(), true);
    return source;
}

// Every archived field set, none at its default.
inline Take FullTake()
{
    // The state passed last is not archived, so loaded takes report state 0.
    return Take(time::FrameRate(25.0), 1, TenSeconds(), TenSeconds(), LateTimecodes(), LateTimecodes(),
                {CameraSource({"Camera"})}, FullSlate(), 1234, "Proj", "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0",
                kTakeStateNoError);
}

} // namespace zu::dlvo::take::testing
