/*
 * Tests RetargetCameraSamples, which replaces a camera track's samples with retargeted copies
 * whose payloads are held by a ReplacedPayloadSource. A CameraTrackBuilder records cameras at 25
 * fps, with arrival times 40 ms apart, and hands out the sample handles. Each test passes those
 * handles in and then checks the output: it decodes payloads with DecodeCamera and reads arrival
 * times from the user headers. The cases are calls that leave the track alone, the retarget modes,
 * dropped undecodable payloads, a model that cannot be built, and allocation failures thrown by an
 * injected body. A last test builds a ZuCameraRetargetView directly.
 */
#include "TestCameras.h"
#include "export/CameraRetargetView.h"
#include "export/DecodeCamera.h"
#include "export/RetargetCameraTrack.h"
#include "geometry/CameraArchives.h"
#include "io/ReplacedPayloadSource.h"
#include "io/UserHeader.h"
#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>

namespace zu::dlvo::exporter
{
namespace
{

using utility::geometry::Camera;

constexpr int kPolynomialLens = 12;

// The camera each test records unless it edits a copy; ModeZeroTakesTheContextsSensor compares the
// output's mapped zoom with a fresh call, so every call must build the same camera.
Camera RecordedCamera()
{
    return optics::testing::MakeTestCamera(kPolynomialLens, {0.01, -0.002});
}

Camera DecodedCamera(const io::SampleHandle& sample)
{
    // GetData gives the size first and the bytes second, so the span is built from second and then
    // first.
    const auto payload = sample.GetData();
    const std::optional<Camera> camera =
        DecodeCamera(std::span<const uint8_t>(payload.second, payload.first));
    // A failed decode fails the test but still returns a default Camera, so the caller's later
    // checks run instead of throwing.
    EXPECT_TRUE(camera);
    return camera.value_or(Camera{});
}

// Every number of the camera, bit for bit: its compact form holds them as the machine does.
std::vector<uint8_t> Bits(const Camera& camera)
{
    std::vector<uint8_t> bytes;
    // AppendCameraPayload appends, so the vector starts empty and ends up holding only this
    // camera.
    AppendCameraPayload(camera, bytes);
    return bytes;
}

std::vector<int64_t> ArrivalsOf(const std::vector<io::SampleHandle>& samples)
{
    std::vector<int64_t> arrivals;
    for (const io::SampleHandle& sample : samples)
        arrivals.push_back(UserHeader::Decode(sample.GetUserData()).arrivalTime);
    return arrivals;
}

bool HasLine(const testing::LogCapture& log, std::string_view message)
{
    const auto records = log.Records();
    // Only an exact match of the whole message counts; the record's level and context are not
    // looked at.
    return std::any_of(records.begin(), records.end(),
                       [&](const testing::CapturedLog& record) { return record.message == message; });
}

// Fixture with the recorded track, the target source that receives rewritten payloads, and the
// context whose retarget settings each test sets.
class RetargetTest : public ::testing::Test
{
protected:
    void AddCameras(int count)
    {
        // Frame i gets timecode frame i at 25 fps and arrival time 1000 + 40 * i ms, so three
        // cameras arrive at 1000, 1040 and 1080.
        for (int i = 0; i < count; ++i)
            builder.Add(RecordedCamera(), testing::TimecodeAtFrame(i, 25.0), 25.0, 1000 + 40 * i);
    }

    testing::CameraTrackBuilder builder;
    io::ReplacedPayloadSource target;
    take::Context context;
};

TEST_F(RetargetTest, WithoutContextTheSamplesStayOnTheirSourceAndNothingIsLogged)
{
    AddCameras(2);
    std::vector<io::SampleHandle> samples = builder.Handles();
    const testing::LogCapture log;

    // A null context returns true without moving samples, logging or writing anything to target.
    EXPECT_TRUE(RetargetCameraSamples(nullptr, "Camera", samples, target));

    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].GetSource(), &builder.Source());
    EXPECT_TRUE(log.Records().empty());
    EXPECT_EQ(target.GetCount(), 0u);
}

TEST_F(RetargetTest, TracksOtherThanCamerasAndEmptyTracksAreLeftAlone)
{
    AddCameras(1);
    std::vector<io::SampleHandle> samples = builder.Handles();
    std::vector<io::SampleHandle> none;
    const testing::LogCapture log;

    // "ZuviCamera" is retargeted in ModesThatKeepTheSensor while lowercase "camera" is not, so the
    // name check is case sensitive.
    EXPECT_TRUE(RetargetCameraSamples(&context, "PointCloud", samples, target));
    EXPECT_TRUE(RetargetCameraSamples(&context, "camera", samples, target));
    // An empty track returns true and leaves target and log untouched.
    EXPECT_TRUE(RetargetCameraSamples(&context, "Camera", none, target));

    EXPECT_EQ(samples[0].GetSource(), &builder.Source());
    EXPECT_TRUE(log.Records().empty());
}

// Parameterized over modes 1, 4 and 200, all of which must keep the recorded sensor.
class ModesThatKeepTheSensor : public RetargetTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(ModesThatKeepTheSensor, GiveSymmetricCamerasWithTheRecordedSensor)
{
    AddCameras(3);
    std::vector<io::SampleHandle> samples = builder.Handles();
    context.SetRetargetMode(static_cast<uint8_t>(GetParam()));
    // A context sensor of 10 x 5 mm is set so that reading back 36 x 24 shows these modes ignore
    // it.
    context.SetRetargetSensorSize(10.0, 5.0);
    const testing::LogCapture log;

    EXPECT_TRUE(RetargetCameraSamples(&context, "ZuviCamera", samples, target));

    EXPECT_TRUE(HasLine(log, "Retargeting Camera ..."));
    ASSERT_EQ(samples.size(), 3u);
    for (const io::SampleHandle& sample : samples)
    {
        EXPECT_EQ(sample.GetSource(), &target);
        const Camera camera = DecodedCamera(sample);
        // The recorded sensor of 36 x 24 mm stays, the projection centre moves to (0.5, 0.5), and
        // the bounds become symmetric but not zero.
        EXPECT_DOUBLE_EQ(camera.optical.sensorSizeInMM[0], 36.0);
        EXPECT_DOUBLE_EQ(camera.optical.sensorSizeInMM[1], 24.0);
        EXPECT_DOUBLE_EQ(camera.optical.projectionCenterInNDC[0], 0.5);
        EXPECT_DOUBLE_EQ(camera.optical.projectionCenterInNDC[1], 0.5);
        EXPECT_DOUBLE_EQ(camera.optical.left, -camera.optical.right);
        EXPECT_DOUBLE_EQ(camera.optical.top, -camera.optical.bottom);
        EXPECT_NE(camera.optical.right, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModesThatKeepTheSensor, ::testing::Values(1, 4, 200));

TEST_F(RetargetTest, ModeZeroTakesTheContextsSensor)
{
    AddCameras(1);
    std::vector<io::SampleHandle> samples = builder.Handles();
    context.SetRetargetMode(0);
    // In mode 0 the 30 x 20 mm sensor from the context replaces the recorded one.
    context.SetRetargetSensorSize(30.0, 20.0);

    ASSERT_TRUE(RetargetCameraSamples(&context, "Camera", samples, target));

    const Camera camera = DecodedCamera(samples.at(0));
    EXPECT_NEAR(camera.optical.sensorSizeInMM[0], 30.0, 1e-9);
    EXPECT_NEAR(camera.optical.sensorSizeInMM[1], 20.0, 1e-9);
    // A rebuilt model keeps the mapped lens values and no normalized ones.
    EXPECT_EQ(camera.lensEncoder.zoom.normalized, 0.0);
    EXPECT_EQ(camera.lensEncoder.zoom.mappedValue, RecordedCamera().lensEncoder.zoom.mappedValue);
}

TEST_F(RetargetTest, UndecodablePayloadsAreDroppedAndTheOthersKeepTheirOrderAndUserData)
{
    builder.Add(RecordedCamera(), testing::TimecodeAtFrame(0, 25.0), 25.0, 1000);
    // The second of four samples holds six bytes that are not a camera, so three samples remain,
    // arriving at 1000, 1080 and 1120.
    builder.AddPayload({'n', 'o', ' ', 'c', 'a', 'm'}, testing::TimecodeAtFrame(1, 25.0), 25.0, 1040);
    builder.Add(RecordedCamera(), testing::TimecodeAtFrame(2, 25.0), 25.0, 1080);
    builder.Add(RecordedCamera(), testing::TimecodeAtFrame(3, 25.0), 25.0, 1120);
    std::vector<io::SampleHandle> samples = builder.Handles();
    // A second copy of the handles keeps the recorded samples, because samples is rewritten in
    // place.
    const std::vector<io::SampleHandle> recorded = builder.Handles();
    const testing::LogCapture log;

    ASSERT_TRUE(RetargetCameraSamples(&context, "Camera", samples, target));

    EXPECT_EQ(ArrivalsOf(samples), (std::vector<int64_t>{1000, 1080, 1120}));
    // The skip is logged as an ERROR whose context is the view's own name.
    EXPECT_TRUE(log.Records(log::Level::Error).end() !=
                std::find(log.Records(log::Level::Error).begin(), log.Records(log::Level::Error).end(),
                          testing::CapturedLog{log::Level::Error, "ZuCameraRetargetView",
                                               "Gallomir Orbalune Camera could not be deserialized correctly "
                                               "and will be skipped."}));
    // Output i came from input sources[i] because input 1 was dropped; each output must carry all
    // io::kUserDataSize bytes of its input's user data.
    const std::size_t sources[] = {0, 2, 3};
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        EXPECT_TRUE(std::equal(samples[i].GetUserData(), samples[i].GetUserData() + io::kUserDataSize,
                               recorded[sources[i]].GetUserData()))
            << "sample " << i;
    }
}

// A track of several batches of samples retargeted at once: the output keeps the input's order, each
// sample is what the view makes of it alone, and the ERROR line of each dropped sample reaches the caller's
// log in the order of the samples. The compact payloads decode to the same bits as the text archive the
// view encodes of the sample.
TEST_F(RetargetTest, ALongTrackKeepsItsOrderAndLogsOnTheCallersThread)
{
    constexpr int kCount = 700;
    // One undecodable sample sits near the start, two sit next to each other, and one is the last.
    const std::set<int> undecodable = {3, 300, 301, 699};
    for (int i = 0; i < kCount; ++i)
    {
        Camera camera = RecordedCamera();
        // The x translation grows by 0.01 per frame, so a sample moved to the wrong place decodes
        // to different bits; the model transform is kept equal to the camera's.
        camera.transform.translation[0] = 0.01 * i;
        camera.modelParams.transform = camera.transform;
        if (undecodable.contains(i))
            builder.AddPayload({'n', 'o'}, testing::TimecodeAtFrame(i, 25.0), 25.0, 1000 + 40 * i);
        else
            builder.Add(camera, testing::TimecodeAtFrame(i, 25.0), 25.0, 1000 + 40 * i);
    }
    std::vector<io::SampleHandle> samples = builder.Handles();
    const std::vector<io::SampleHandle> recorded = builder.Handles();
    const testing::LogCapture log;

    ASSERT_TRUE(RetargetCameraSamples(&context, "Camera", samples, target));

    // A separate view, built from the same context settings and made symmetric like the track's,
    // encodes each recorded sample alone to give the expected text archive.
    ZuCameraRetargetView alone({context.GetRetargetSensorWidth(), context.GetRetargetSensorHeight()},
                               {context.GetRetargetFilmOffsetX(), context.GetRetargetFilmOffsetY()});
    alone.SetMode(context.GetRetargetMode());
    alone.SetMakeSymmetric(true);
    std::vector<int64_t> arrivals;
    for (int i = 0; i < kCount; ++i)
    {
        if (undecodable.contains(i))
            continue;
        arrivals.push_back(1000 + 40 * i);
        const auto expected = alone.Encode(recorded[static_cast<std::size_t>(i)]);
        // arrivals.size() - 1 is this sample's output index once dropped ones are skipped: input 4
        // lands at output 3.
        const io::SampleHandle& sample = samples[arrivals.size() - 1];
        const auto [size, bytes] = sample.GetData();
        ASSERT_TRUE(expected.second);
        ASSERT_GT(size, 0u);
        EXPECT_TRUE(IsCompactCamera(std::span<const uint8_t>(bytes, size))) << "sample " << i;
        const std::optional<Camera> fromText = DecodeCamera(*expected.second);
        ASSERT_TRUE(fromText);
        // The output is compact and the expectation is text; comparing Bits of both decoded
        // cameras checks that every number agrees exactly.
        EXPECT_EQ(Bits(DecodedCamera(sample)), Bits(*fromText)) << "sample " << i;
    }
    EXPECT_EQ(ArrivalsOf(samples), arrivals);
    std::size_t dropped = 0;
    for (const testing::CapturedLog& record : log.Records(log::Level::Error))
        dropped += record.context == "ZuCameraRetargetView" ? 1 : 0;
    // Each dropped sample must give exactly one ERROR from the view, four in all.
    EXPECT_EQ(dropped, undecodable.size());
}

TEST_F(RetargetTest, AModelThatCannotBeBuiltIsPassedOnUnretargetedButSymmetric)
{
    Camera camera = RecordedCamera();
    // The distortion type is one no model can be built from, and the bounds (-0.3 to 0.5, -0.2 to
    // 0.4) and the centre of 0.6 are off-centre, so symmetry can be seen in the output.
    camera.modelParams.distortionType = 987654;
    camera.optical.left = -0.3;
    camera.optical.right = 0.5;
    camera.optical.top = -0.2;
    camera.optical.bottom = 0.4;
    camera.optical.projectionCenterInNDC[0] = 0.6;
    builder.Add(camera, testing::TimecodeAtFrame(0, 25.0), 25.0, 1000);
    std::vector<io::SampleHandle> samples = builder.Handles();
    context.SetRetargetMode(2);
    const testing::LogCapture log;

    ASSERT_TRUE(RetargetCameraSamples(&context, "Camera", samples, target));

    EXPECT_TRUE(HasLine(log, "Failed to create camera model from camera, cannot continue retargeting."));
    ASSERT_EQ(samples.size(), 1u);
    const Camera written = DecodedCamera(samples[0]);
    // The sample is kept with its distortion type, but its centre becomes 0.5 and its left bound
    // mirrors its right.
    EXPECT_EQ(written.modelParams.distortionType, 987654);
    EXPECT_DOUBLE_EQ(written.optical.projectionCenterInNDC[0], 0.5);
    EXPECT_DOUBLE_EQ(written.optical.left, -written.optical.right);
}

// The parameter chooses whether the injected body throws std::length_error (true) or
// std::bad_alloc (false).
class OutOfMemory : public RetargetTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(OutOfMemory, IsReportedAndLeavesTheSamplesAsTheyWere)
{
    AddCameras(2);
    std::vector<io::SampleHandle> samples = builder.Handles();
    const bool lengthError = GetParam();
    const RetargetBody failing = [lengthError](const take::Context&, const std::vector<io::SampleHandle>&,
                                               std::vector<io::SampleHandle>& output,
                                               io::ReplacedPayloadSource&)
    {
        // A default sample goes into output before the throw, so the test shows that partial
        // output is discarded: both samples stay on the builder's source.
        output.emplace_back();
        if (lengthError)
            throw std::length_error("vector");
        throw std::bad_alloc();
    };
    const testing::ErrorCapture errors;

    EXPECT_FALSE(RetargetCameraSamples(&context, "Camera", samples, target, failing));

    // Either exception becomes one error record with value 3 and category Generic.
    EXPECT_EQ(errors.Records(),
              (std::vector<testing::CapturedError>{{3, "Generic", "failed to allocate enough memory"}}));
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].GetSource(), &builder.Source());
    EXPECT_EQ(samples[1].GetSource(), &builder.Source());
}

INSTANTIATE_TEST_SUITE_P(Exceptions, OutOfMemory, ::testing::Values(true, false));

TEST(CameraRetargetViewTest, SecondConstructorSetsModeAndFlagWithZeroTargets)
{
    // Built from a mode and the symmetric flag alone; an empty handle then gives no output, and
    // Pop returns two null pointers.
    ZuCameraRetargetView view(3, true);
    EXPECT_EQ(view.GetMode(), 3);
    EXPECT_TRUE(view.GetMakeSymmetric());
    EXPECT_FALSE(view.HasOutput());
    view.Process(io::SampleHandle());
    EXPECT_FALSE(view.HasOutput());
    const auto [header, payload] = view.Pop();
    EXPECT_EQ(header, nullptr);
    EXPECT_EQ(payload, nullptr);
}

} // namespace
} // namespace zu::dlvo::exporter
