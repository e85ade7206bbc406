/*
 * Exercises the overscan lens-map view, which turns each serialized camera sample into a
 * distortion and an undistortion EXR map. The fixture builds a view whose output template sits
 * under a temporary folder, and Run feeds every handle of a track to Process with the label that
 * FrameLabel derives from the decoded header. MapPath rebuilds the path that template yields for a
 * track name and a four-digit label. Helpers check each written file's header layout and compare
 * its stored values with the maps the camera model wrapper gives over the same overscan window.
 * The tests also cover a distortion-then-undistortion round trip, writing only the requested map,
 * failures in single samples, concurrent writes to one label, and reading the file with an
 * external tool.
 */
#include "export/outputs/exr/DistortionMapEXRViewWithOverscan.h"

#include "ExrTestSupport.h"

#include "error/Report.h"
#include "io/UserHeader.h"
#include "optics/ZuCameraModelWrapper.h"
#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include <ImfCompression.h>
#include <ImfLineOrder.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace zu::dlvo::exporter::exr::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using zu::testing::CameraTrackBuilder;
using zu::testing::CapturedError;
using zu::testing::TimecodeAtFrame;

// The range begins at this frame, so a sample at kStart is written as 0001 and one at kStart + 4
// as 0005, as the tests below expect.
constexpr uint64_t kStart = 900000;
constexpr const char* kTake = "SH1_3_CamA";

// One lens setup for MakeLensCamera: a name for SCOPED_TRACE, the model type number and its
// coefficients.
struct Lens
{
    const char* name;
    int type;
    std::vector<double> coefficients;
};

// The closed-form Fov model and a metric model whose inverse is a fitted reciprocal.
const Lens kLenses[] = {{"Fov", 0, {0.4}}, {"SimpleBrownModel", 6, {-0.05, 0.01}}};

class LensMapViewTest : public ::testing::Test
{
protected:
    // The default template's tail below the take folder: "<track>/<take_name>_####".
    std::unique_ptr<DistortionMapEXRViewWithOverscan> MakeView(int32_t width, bool distortion,
                                                               bool undistortion, double overscan = 1.2)
    {
        // The four '#' in the template match the four-digit names MapPath builds, so label 1
        // becomes "0001".
        OutputConfig config((folder_.Path() / "take" / "<track>" / "<take_name>_####").string(), 4, kTake,
                            range_, folder_.Path().string());
        // The 1.0 is the pixel aspect, as in the settings ComputeMapSizes takes, and overscan is
        // the last argument, defaulting to 1.2.
        return std::make_unique<DistortionMapEXRViewWithOverscan>(width, 1.0, std::move(config), distortion,
                                                                  undistortion, range_, false, 1, overscan);
    }

    // Feeds every sample of the track as the export's loop does: label from the header, then Process.
    static void Run(const DistortionMapEXRViewWithOverscan& view, CameraTrackBuilder& track)
    {
        // Each handle is one sample; its label comes from its own header, not from its position in
        // the track.
        for (const auto& handle : track.Handles())
        {
            const auto header = UserHeader::Decode(handle.GetUserData());
            const auto [size, data] = handle.GetData();
            // Process is called on a const view, so any state it keeps for writing must be usable
            // from const calls; the threaded test below relies on this too.
            view.Process(std::span<const uint8_t>(data, size), view.FrameLabel(header));
        }
    }

    // Fills the template by hand: "<track>" becomes the map's track folder and "<take_name>_####"
    // becomes kTake, an underscore and the label.
    std::filesystem::path MapPath(const char* track, const char* frame) const
    {
        return folder_.Path() / "take" / track / (std::string(kTake) + "_" + frame + ".exr");
    }

    zu::testing::TemporaryFolder folder_;
    zu::testing::ErrorCapture errors_;
    zu::testing::LogCapture logs_;
    // One hundred frames at 25 fps from kStart; samples outside this range would get no label the
    // tests look for.
    time::TimecodeRange range_{TimecodeAtFrame(kStart, 25.0), TimecodeAtFrame(kStart + 100, 25.0)};
};

// OpenEXR keeps channels sorted by name, so G is listed before R. The data window runs from (0, 0)
// to (width - 1, height - 1), and the display window must equal it.
void ExpectMapImage(const ExrMap& map, int width, int height)
{
    EXPECT_THAT(map.channelNames, ElementsAre("G", "R"));
    EXPECT_THAT(map.channelTypes, ElementsAre(Imf::FLOAT, Imf::FLOAT));
    EXPECT_EQ(map.header.compression(), Imf::ZIP_COMPRESSION);
    EXPECT_EQ(map.header.lineOrder(), Imf::INCREASING_Y);
    EXPECT_EQ(map.header.pixelAspectRatio(), 1.0F);
    EXPECT_EQ(map.header.screenWindowCenter(), Imath::V2f(0.0F, 0.0F));
    EXPECT_EQ(map.header.screenWindowWidth(), 1.0F);
    EXPECT_EQ(map.header.dataWindow(), Imath::Box2i(Imath::V2i(0, 0), Imath::V2i(width - 1, height - 1)));
    EXPECT_EQ(map.header.displayWindow(), map.header.dataWindow());
}

// The stored values the lens model gives for a map of this size over the overscan window.
std::vector<float> ModelMap(const utility::geometry::Camera& camera, double overscan, int width, int height,
                            bool undistortion)
{
    auto wrapper = ZuCameraModelWrapper::CreateFromCamera(camera);
    const auto& o = camera.optical;
    // Scales each edge of the camera's optical window by the overscan factor. This is the window
    // the test expects the view to map over.
    wrapper->SetDistortionMapWindow({overscan * o.left, overscan * o.top},
                                    {overscan * o.right, overscan * o.bottom});
    std::vector<float> values;
    // The wrapper fills values with two floats per pixel, row by row, which is how
    // ExpectModelValues indexes them.
    if (undistortion)
        wrapper->GetUndistortionMap(values, width, height);
    else
        wrapper->GetDistortionMap(values, width, height);
    return values;
}

// Corners and centre of the written map hold the model's values as texture coordinates.
void ExpectModelValues(const ExrMap& map, const std::vector<float>& model)
{
    // Corners catch a flipped or shifted axis and the centre catches a scale error. For 193 x 109
    // the centre is (96, 54).
    const std::array<std::pair<int, int>, 5> pixels = {{{0, 0},
                                                        {map.width - 1, 0},
                                                        {0, map.height - 1},
                                                        {map.width - 1, map.height - 1},
                                                        {map.width / 2, map.height / 2}}};
    for (const auto& [x, y] : pixels)
    {
        // Row-major pixel index; the model stores x at 2 * i and y at 2 * i + 1.
        const std::size_t i = static_cast<std::size_t>(y) * map.width + x;
        // Stored values are texture coordinates, so FromStU and FromStV turn them back into window
        // fractions before they are compared with the model.
        EXPECT_NEAR(FromStU(map.Red(x, y), map.width), model[2 * i], 1e-5) << x << "," << y;
        EXPECT_NEAR(FromStV(map.Green(x, y), map.height), model[2 * i + 1], 1e-5) << x << "," << y;
    }
}

TEST_F(LensMapViewTest, WritesBothMapsWithOverscanAsTheModelGivesThem)
{
    for (const Lens& lens : kLenses)
    {
        SCOPED_TRACE(lens.name);
        const auto camera = MakeLensCamera(lens.type, lens.coefficients);
        CameraTrackBuilder track;
        track.Add(camera, TimecodeAtFrame(kStart, 25.0), 25.0);
        // 193 x 109 and, with overscan 1.2, 231 x 130: odd sizes put a pixel on the centre.
        Run(*MakeView(193, true, true), track);

        // The distortion map is the frame size, 193 x 109.
        const ExrMap distortion = ReadExrMap(MapPath("LensDistortion", "0001"));
        ExpectMapImage(distortion, 193, 109);
        ExpectModelValues(distortion, ModelMap(camera, 1.2, 193, 109, false));
        // The optical axis lands on the centre of the overscan window.
        EXPECT_NEAR(distortion.Red(96, 54), 0.5F, 1e-6);
        EXPECT_NEAR(distortion.Green(96, 54), 0.5F, 1e-6);

        // The undistortion map has the overscan size and is checked against the model's
        // undistortion map over the same window.
        const ExrMap undistortion = ReadExrMap(MapPath("LensUndistortion", "0001"));
        ExpectMapImage(undistortion, 231, 130);
        ExpectModelValues(undistortion, ModelMap(camera, 1.2, 231, 130, true));
    }
    // Checked once after both lenses, so an error from either one fails the test.
    EXPECT_THAT(errors_.Records(), IsEmpty());
}

// A pixel pushed through the distortion map and then (bilinearly) through the undistortion map comes back
// to where it started, within the lens models' own accuracy of half a pixel of the frame.
TEST_F(LensMapViewTest, DistortionThenUndistortionReturnsThePixel)
{
    // An odd width gives 480 steps between the first and last column, so a map pixel is 1920 / 480
    // = 4 pixels of a 1920-wide frame.
    constexpr int kWidth = 481;
    for (const Lens& lens : kLenses)
    {
        SCOPED_TRACE(lens.name);
        CameraTrackBuilder track;
        track.Add(MakeLensCamera(lens.type, lens.coefficients), TimecodeAtFrame(kStart, 25.0), 25.0);
        Run(*MakeView(kWidth, true, true), track);
        const ExrMap distortion = ReadExrMap(MapPath("LensDistortion", "0001"));
        const ExrMap undistortion = ReadExrMap(MapPath("LensUndistortion", "0001"));

        double worst = 0.0;
        // Sampling every sixth pixel in each direction keeps the test short and still covers the
        // edges, where distortion is strongest.
        for (int y = 0; y < distortion.height; y += 6)
        {
            for (int x = 0; x < distortion.width; x += 6)
            {
                // The distortion map's value at (x, y) is where that pixel lands, as a fraction of
                // the window.
                const double windowX = FromStU(distortion.Red(x, y), distortion.width);
                const double windowY = FromStV(distortion.Green(x, y), distortion.height);
                // Scaling by (size - 1) turns the fraction into undistortion-map pixels, which are
                // then sampled bilinearly between the four neighbours.
                const auto [u, v] = SampleStored(undistortion, windowX * (undistortion.width - 1),
                                                 windowY * (undistortion.height - 1));
                // In pixels of a 1920-wide frame.
                const double scale = 1920.0 / (distortion.width - 1);
                // The returned fraction is taken back into distortion-map pixels and compared with
                // x. With kWidth 481 the scale is 4, so 0.1 map pixels off counts as 0.4 frame
                // pixels.
                const double dx = (u * (distortion.width - 1) - x) * scale;
                const double dy = (v * (distortion.height - 1) - y) * scale;
                worst = std::max(worst, std::hypot(dx, dy));
            }
        }
        // The worst error over all samples must stay under half a frame pixel.
        EXPECT_LT(worst, 0.5);
    }
}

TEST_F(LensMapViewTest, OnlyTheRequestedMapsAreWritten)
{
    CameraTrackBuilder track;
    track.Add(MakeLensCamera(0, {0.4}), TimecodeAtFrame(kStart + 4, 25.0), 25.0);
    // Only the undistortion map is requested; the sample at kStart + 4 gets label 0005.
    Run(*MakeView(64, false, true), track);
    // Even the LensDistortion folder must be absent, so an unrequested map creates no folders.
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "take" / "LensDistortion"));
    EXPECT_TRUE(std::filesystem::exists(MapPath("LensUndistortion", "0005")));
    EXPECT_THAT(errors_.Records(), IsEmpty());
}

TEST_F(LensMapViewTest, FailingSamplesAreReportedAndTheOthersWritten)
{
    CameraTrackBuilder track;
    track.Add(MakeLensCamera(0, {0.4}), TimecodeAtFrame(kStart, 25.0), 25.0);
    // These bytes are not a camera and fail to deserialize; errors name the label, so this sample
    // at kStart + 1 is reported as sample 2.
    track.AddPayload({'n', 'o', 't'}, TimecodeAtFrame(kStart + 1, 25.0), 25.0);
    // A type the factory builds no model for.
    track.Add(MakeLensCamera(13, {}), TimecodeAtFrame(kStart + 2, 25.0), 25.0);
    track.Add(MakeLensCamera(0, {0.4}), TimecodeAtFrame(kStart + 3, 25.0), 25.0);
    // The text archive stores "nan", which it cannot read back: the load stops part-way.
    track.Add(MakeLensCamera(0, {std::numeric_limits<double>::quiet_NaN()}),
              TimecodeAtFrame(kStart + 4, 25.0), 25.0);
    Run(*MakeView(64, true, true), track);

    // Order follows the samples. The model failure for label 3 is reported twice, while each
    // decode failure is reported once.
    EXPECT_THAT(errors_.Records(),
                ElementsAre(CapturedError{1, "EXR", "failed to deserialize camera sample 2"},
                            CapturedError{1, "EXR", "failed to generate lens distortion for camera sample 3"},
                            CapturedError{1, "EXR", "failed to generate lens distortion for camera sample 3"},
                            CapturedError{1, "EXR", "failed to deserialize camera sample 5"}));
    // Only the two good samples, labels 1 and 4, produce both maps.
    for (const char* frame : {"0001", "0004"})
    {
        EXPECT_TRUE(std::filesystem::exists(MapPath("LensDistortion", frame))) << frame;
        EXPECT_TRUE(std::filesystem::exists(MapPath("LensUndistortion", frame))) << frame;
    }
    // A failed sample leaves neither map behind, including no partial file.
    for (const char* frame : {"0003", "0005"})
    {
        EXPECT_FALSE(std::filesystem::exists(MapPath("LensDistortion", frame))) << frame;
        EXPECT_FALSE(std::filesystem::exists(MapPath("LensUndistortion", frame))) << frame;
    }
}

// Two samples with one label, written at once: one of them wins whole, and no temporary file stays.
TEST_F(LensMapViewTest, SameLabelFromTwoThreadsLeavesOneValidFile)
{
    // Distortion only, 301 wide. Both threads write the same label, so they race for one file.
    const auto view = MakeView(301, true, false);
    const std::vector<uint8_t> first = zu::testing::CameraPayload(MakeLensCamera(0, {0.4}));
    // A different lens model gives different values, so a file mixing two writers would not match
    // either whole map.
    const std::vector<uint8_t> second = zu::testing::CameraPayload(MakeLensCamera(6, {-0.05, 0.01}));
    const auto reporter = errors_.Reporter();
    auto work = [&](const std::vector<uint8_t>& payload)
    {
        // Each worker thread installs the capture's reporter, so any errors it raises reach
        // errors_ and the empty check at the end covers both threads.
        const error::ScopedErrorReporter scope(reporter);
        for (int i = 0; i < 4; ++i)
        {
            // Label 7 is passed directly, so every write goes to ..._0007.exr; four rounds per
            // thread make the race more likely.
            view->Process(payload, 7);
        }
    };
    std::thread a(work, std::cref(first));
    std::thread b(work, std::cref(second));
    a.join();
    b.join();

    const ExrMap map = ReadExrMap(MapPath("LensDistortion", "0007"));
    // The file must still read back as a complete image of the right size.
    ExpectMapImage(map, 301, 169);
    std::vector<std::string> entries;
    for (const auto& entry :
         std::filesystem::directory_iterator(MapPath("LensDistortion", "0007").parent_path()))
    {
        entries.push_back(entry.path().filename().string());
    }
    // The folder holds exactly the final file, so neither writer left a temporary or second file.
    EXPECT_THAT(entries, ElementsAre(std::string(kTake) + "_0007.exr"));
    EXPECT_THAT(errors_.Records(), IsEmpty());
}

// A reader this project did not write: OpenEXR's own exrheader.
TEST_F(LensMapViewTest, ExrheaderReadsTheMap)
{
    // The shell's "command -v" tests whether the tool is on PATH; without it the test is skipped
    // rather than failed.
    if (std::system("command -v exrheader > /dev/null 2>&1") != 0)
    {
        GTEST_SKIP() << "exrheader is not installed (Debian package openexr; scripts/deps/test-exr-tools.sh)";
    }
    CameraTrackBuilder track;
    track.Add(MakeLensCamera(0, {0.4}), TimecodeAtFrame(kStart, 25.0), 25.0);
    Run(*MakeView(193, true, true), track);

    // The path is single-quoted for the shell, and stderr is merged so that any complaint shows in
    // the failure output.
    const std::string command = "exrheader '" + MapPath("LensUndistortion", "0001").string() + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 512> buffer{};
    // Reads the tool's output in chunks of up to 511 characters until end of file.
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr)
    {
        output += buffer.data();
    }
    // A non-zero exit means exrheader could not parse the file; the output is printed to show why.
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_THAT(output, HasSubstr("G, 32-bit floating-point, sampling 1 1"));
    EXPECT_THAT(output, HasSubstr("R, 32-bit floating-point, sampling 1 1"));
    EXPECT_THAT(output, HasSubstr("compression (type compression): zip"));
    // A window of (0 0) - (230 129) is the 231 x 130 undistortion map of the 193-wide view with
    // overscan 1.2.
    EXPECT_THAT(output, HasSubstr("dataWindow (type box2i): (0 0) - (230 129)"));
    EXPECT_THAT(output, HasSubstr("lineOrder (type lineOrder): increasing y"));
}

} // namespace
} // namespace zu::dlvo::exporter::exr::testing
