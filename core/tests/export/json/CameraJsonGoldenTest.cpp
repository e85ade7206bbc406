/*
 * Checks the exact text that CameraJsonView writes for a two-sample track against a document
 * assembled by hand. FrameText lays out one frame at a time, and the test joins two of them into
 * the expected "frames" array. The view runs inside an inner block, so it is destroyed before the
 * file is read. The file is only checked once the view's life has ended.
 */
#include "export/outputs/json/CameraJsonView.h"

#include "JsonTestCameras.h"

#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace zu::dlvo::exporter::json::testing
{
namespace
{

using ::testing::IsEmpty;
using zu::testing::CameraTrackBuilder;
using zu::testing::TimecodeAtFrame;

// One frame of the track as the writer lays it out: four blanks per level, arrays on one line, doubles
// always with a fraction, the lens model's members in byte-wise order.
std::string FrameText(const std::string& timecode, const std::string& timecodeId, const std::string& label)
{
    // The raw string pieces are glued around the three arguments. Members sit at twelve blanks and
    // the closing brace at eight, which matches a frame nested in the root's "frames" array. The
    // opening brace follows the array's "[" or ", " directly. Only timeCode is quoted; timeCodeId
    // and frameNumber are passed as digits and stay bare numbers.
    return R"({
            "timeCode": ")" +
           timecode + R"(",
            "timeCodeId": )" +
           timecodeId + R"(,
            "frequency": 25.0,
            "frameNumber": )" +
           label + R"(,
            "camera": {
                "transform": {
                    "translation": [1.5, -2.0, 0.25],
                    "rotation": [[1.0, 0.125, 0.0], [0.0, 1.0, 0.0], [0.0, 0.0, 1.0]]
                },
                "optical": {
                    "frustum": {
                        "left": -0.5,
                        "right": 0.5,
                        "top": -0.28125,
                        "bottom": 0.28125
                    },
                    "sensorSizeInMM": [36.0, 20.25],
                    "projectionCenterInNDC": [0.5, 0.5],
                    "sensorOffsetInMM": [0.0, 0.0],
                    "vfov": 31.41727565803149,
                    "hfov": 53.13010235415598,
                    "aspectRatio": 1.7777777777777777
                },
                "lensEncoder": {
                    "zoom": {
                        "normalized": 0.25,
                        "mappedValue": 35.0
                    },
                    "focus": {
                        "normalized": 0.5,
                        "mappedValue": 2.5
                    },
                    "iris": {
                        "normalized": 0.75,
                        "mappedValue": 2.8
                    }
                },
                "lensModel": {
                    "type": "Fov",
                    "H Focal": 0.75,
                    "H Image Center": 0.5,
                    "V Focal": 1.5,
                    "V Image Center": 0.5,
                    "distortParameters": {
                        "K1": 0.25,
                        "Nodal Point": 0.0
                    },
                    "undistortParameters": {}
                }
            }
        })";
}

// Two samples at 25 fps from 10:00:00:00, start label 1, the range starting at the first sample.
TEST(CameraJsonGolden, TwoFovFramesAtTwentyFive)
{
    zu::testing::TemporaryFolder folder;
    zu::testing::ErrorCapture errors;
    CameraTrackBuilder track;
    // Frame 900000 at 25 fps is 36000 seconds, that is ten hours, which gives the "10:00:00:00-A"
    // timecode. The next sample is the frame after it.
    track.Add(MakeFovCamera(), TimecodeAtFrame(900000, 25.0), 25.0);
    track.Add(MakeFovCamera(), TimecodeAtFrame(900001, 25.0), 25.0);
    // The range runs past the track's last sample. Labels are counted from the range start, so the
    // sample at the start gets the start label 1 and the next one gets 2.
    const time::TimecodeRange range(TimecodeAtFrame(900000, 25.0), TimecodeAtFrame(900010, 25.0));
    {
        // The arguments are the base path without an extension, the range, the start label and the
        // number of samples to expect. The view writes SH1_3_CamA.json beside the base path.
        CameraJsonView view((folder / "Camera" / "SH1_3_CamA").string(), range, 1, 2);
        for (const auto& handle : track.Handles())
        {
            view.AddSample(handle);
        }
    }

    // The two frames sit on the array's line, separated by ", ", and the root closes on a line of
    // its own.
    const std::string expected = "{\n    \"frames\": [" + FrameText("10:00:00:00-A", "900000", "1") + ", " +
                                 FrameText("10:00:00:01-A", "900001", "2") + "]\n}";
    EXPECT_EQ(zu::testing::ReadWholeFile(folder / "Camera" / "SH1_3_CamA.json"), expected);
    // A correct document must also come with no error records.
    EXPECT_THAT(errors.Records(), IsEmpty());
}

} // namespace
} // namespace zu::dlvo::exporter::json::testing
