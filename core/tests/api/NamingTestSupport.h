/*
 * Shared support for the naming and export tests: short names for log capture and temporary
 * folders, a set of slate and camera values, and a builder that turns them into a take. The take
 * gets a slate, one media source per camera and a recorded timecode range.
 */
#pragma once

#include "log/Log.h"
#include "take/Take.h"
#include "time/Timecode.h"
#include "time/TimecodeRange.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include <string>
#include <vector>

namespace zu::dlvo::testing
{
// Shared test support under the names these tests use.
using LoggedLine = zu::testing::CapturedLog;
using LineRecorder = zu::testing::LogCapture;
using zu::testing::TemporaryFolder;

// The slate and media-source values that output names are made of.
struct TakeValues
{
    std::string project = "P1";
    std::string episode = "E1";
    std::string sequence = "S1";
    std::string shot = "SH1";
    int32_t takeNumber = 3;
    std::vector<std::string> cameras{"CamA"};
    time::Timecode start{uint16_t{10}, uint16_t{0}, uint32_t{0}, uint8_t{0}, uint8_t{0}, false, false};
    // Five seconds and twelve frames after the start; an unset clip end falls back to this, shown
    // as 10000512 in the output tests.
    time::Timecode end{uint16_t{10}, uint16_t{0}, uint32_t{5}, uint8_t{12}, uint8_t{0}, false, false};
};

inline take::Take MakeTake(const TakeValues& values)
{
    take::Take take(1234, values.project);
    // The slate's project text is not used for names: <project> comes from the take's project,
    // values.project.
    const take::Slate slate("slate project", values.episode, values.sequence, values.shot, values.takeNumber,
                            "", "", "", "", "");
    take.SetSlate(&slate);
    // Media-source ids count up from 1 in camera order. An empty camera list leaves the take with
    // no media source, which the camera tag logs as an error.
    int32_t id = 1;
    for (const std::string& camera : values.cameras)
    {
        const take::MediaSource source("ZuviCamera", id++, "2", camera, "");
        take.AddMediaSource(&source);
    }
    const time::TimecodeRange recorded(values.start, values.end);
    take.SetMasterTimecodeRangeRecorded(&recorded);
    return take;
}
} // namespace zu::dlvo::testing
