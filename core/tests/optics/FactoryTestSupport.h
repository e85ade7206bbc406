#pragma once

#include "geometry/ZuCameraModelParams.h"
#include "zu/testing/LogCapture.h"

#include <string>
#include <vector>

namespace zu::factory::testing
{

using LogLine = zu::testing::CapturedLog;

// The shared log capture, with the bare messages these tests compare.
class LogRecorder
{
public:
    std::vector<LogLine> Lines() const { return capture_.Records(); }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const LogLine& line : Lines())
        {
            messages.push_back(line.message);
        }
        return messages;
    }

private:
    zu::testing::LogCapture capture_;
};

// A 36 x 24 mm, 1920 x 1080 record of the given type with a mild lens: focal and centre, the rest
// zero except the squeezes, which are 1.
inline zu::utility::geometry::ZuCameraModelParams MakeRecord(int type)
{
    zu::utility::geometry::ZuCameraModelParams params;
    params.distortionType = type;
    params.resolution = {1920, 1080};
    params.sizePairs[0] = {0.036, 0.024};
    params.sizePairs[1] = {0.030, 0.020};
    params.sizePairs[2] = {0.001, -0.002};
    params.sizePairs[3] = {0.034, 0.022};
    params.sizePairs[4] = {-0.0005, 0.0015};
    params.sizePairs[5] = {0.036, 0.024};
    params.parameters.fill(0.0);
    params.parameters[0] = 0.9;
    params.parameters[1] = 0.9 * 1920.0 / 1080.0;
    params.parameters[2] = 0.5;
    params.parameters[3] = 0.5;
    if (type == 4)
    {
        params.parameters[6] = 1.0;
    }
    if (type == 10)
    {
        params.parameters[5] = 1.0;
    }
    // {mapped, normalized} for zoom, focus, iris.
    params.lensValues = {35.0, 0.25, 2.5, 0.4, 2.8, 0.7};
    params.transform.translation[0] = 1.0;
    params.transform.translation[1] = 2.0;
    params.transform.translation[2] = 3.0;
    for (int i = 0; i < 3; ++i)
    {
        params.transform.rotation[i][i] = 1.0;
    }
    return params;
}

} // namespace zu::factory::testing
