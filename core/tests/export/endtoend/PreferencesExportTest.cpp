// The export preferences through ZuDelvoCli: every output switch, frame labels, map sizes, the FBX text
// form and the retarget preference, on a recording made by the recording writer.
#include "EndToEndFixture.h"
#include "ExternalReaders.h"
#include "OutputReaders.h"

#include <gmock/gmock.h>

namespace zu::dlvo::endtoend
{
namespace
{
using namespace ::testing;

// Every output switch off, so that a case switches on what it checks. Small maps keep the runs short.
constexpr const char* kAllOff = R"("ExportCameraUSD": false, "ExportCameraAlembic": false,
    "ExportCameraFBX": false, "ExportCameraFBXNuke": false, "ExportCameraJSON": false,
    "ExportLensDistortionMapsEXR": false, "ExportLensUndistortionMapsEXR": false,
    "ExportPTSPointCloud": false, "ExportFBXPointCloud": false, "ImageWidth": 48)";

// The outputs of an export folder as "<folder>/<suffix>" words, e.g. "Camera/.usda", "LensDistortion/exr".
std::vector<std::string> OutputKinds(const std::filesystem::path& folder)
{
    // Each kind is kept once, so a folder of ten lens maps adds a single "LensDistortion/exr" and
    // the result can be compared with a short list.
    std::vector<std::string> kinds;
    for (const std::string& sub : SortedFileNames(folder))
        for (const std::string& name : SortedFileNames(folder / sub))
        {
            // Both FBX camera files end in ".fbx", so their suffix tells them apart. Any other
            // file is named by the text after its last dot, so "Take_0001.exr" gives "exr". A name
            // without a dot gives the whole name, since rfind's npos plus one is 0.
            std::string kind = sub + "/" +
                               (name.ends_with("_Generic.fbx") ? "generic.fbx"
                                : name.ends_with("_Nuke.fbx")  ? "nuke.fbx"
                                                               : name.substr(name.rfind('.') + 1));
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                kinds.push_back(kind);
        }
    // Sorting makes the result independent of directory order. A case's expected list must be
    // sorted too for the whole-list comparison to hold.
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

// One preference to switch on over kAllOff, and every output kind the export may then write.
struct SwitchCase
{
    // An empty name appends nothing, so every output stays off and the folder must hold no kinds.
    const char* preference;
    std::vector<std::string> outputs;
};

class OutputSwitchTest : public EndToEndTest, public WithParamInterface<SwitchCase>
{
};

TEST_P(OutputSwitchTest, WritesWhatTheSwitchTurnsOnAndNothingElse)
{
    const auto recording = Record(true);
    const SwitchCase& c = GetParam();
    // The switch then appears twice in the object, false from kAllOff and true after it. Since the
    // case expects its output, the later value is the one the export takes.
    const std::string preferences =
        std::string(kAllOff) + (c.preference[0] ? std::string(", \"") + c.preference + "\": true" : "");
    const ExportRun run = cli_.Export(TakeId(recording), preferences);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.errors, IsEmpty());
    // Comparing the whole list fails on a missing output and equally on any output the switch
    // should not have turned on.
    EXPECT_EQ(OutputKinds(run.folder), c.outputs);
}

// Ten cases: nothing on, then each switch of kAllOff on its own with the one kind it writes.
INSTANTIATE_TEST_SUITE_P(EverySwitch, OutputSwitchTest,
                         Values(SwitchCase{"", {}}, SwitchCase{"ExportCameraUSD", {"Camera/usda"}},
                                SwitchCase{"ExportCameraAlembic", {"Camera/abc"}},
                                SwitchCase{"ExportCameraFBX", {"Camera/generic.fbx"}},
                                SwitchCase{"ExportCameraFBXNuke", {"Camera/nuke.fbx"}},
                                SwitchCase{"ExportCameraJSON", {"Camera/json"}},
                                SwitchCase{"ExportLensDistortionMapsEXR", {"LensDistortion/exr"}},
                                SwitchCase{"ExportLensUndistortionMapsEXR", {"LensUndistortion/exr"}},
                                SwitchCase{"ExportPTSPointCloud", {"PointCloud/pts"}},
                                SwitchCase{"ExportFBXPointCloud", {"PointCloud/fbx"}}));

// Labels: by running number from the custom start, or by the sample's timecode frame count.
struct LabelCase
{
    // Also the test's name, through the naming function of the instantiation.
    const char* name;
    const char* preferences;
    uint64_t firstLabel;
    // Ending of the first lens-map file name. Labels are padded to four digits, so 100 gives
    // "_0100.exr" while 900000 is written whole.
    const char* firstMapSuffix;
};

class FrameLabelTest : public EndToEndTest, public WithParamInterface<LabelCase>
{
};

TEST_P(FrameLabelTest, EveryOutputCarriesTheLabels)
{
    const auto recording = Record();
    const LabelCase& c = GetParam();
    // Every camera output and the distortion maps are on. The trailing ", " lets the case's label
    // preference follow them.
    const ExportRun run = cli_.Export(TakeId(recording), std::string(kAllOff) + R"(, "ExportCameraUSD": true,
        "ExportCameraAlembic": true, "ExportCameraFBX": true, "ExportCameraFBXNuke": true,
        "ExportCameraJSON": true, "ExportLensDistortionMapsEXR": true, )" +
                                                             c.preferences);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.errors, IsEmpty());
    const auto camera = run.folder / "Camera";

    const auto frames = ReadJsonFrames(OneFileEndingWith(camera, ".json"));
    ASSERT_EQ(frames.size(), static_cast<size_t>(kFrames));
    const auto alembic = ReadAlembicCamera(OneFileEndingWith(camera, ".abc"));
    ASSERT_EQ(alembic.times.size(), static_cast<size_t>(kFrames));
    for (const char* suffix : {"_Generic.fbx", "_Nuke.fbx"})
    {
        const auto file = OneFileEndingWith(camera, suffix);
        const FbxContent fbx = ReadFbxContent(file);
        ASSERT_EQ(fbx.keySeconds.size(), static_cast<size_t>(kFrames)) << suffix;
        // Each FBX key sits at its label over the rate, within 1e-6 s since keys are whole ticks.
        // Key i of the running case is at (100 + i) / kRate.
        for (int i = 0; i < kFrames; ++i)
            EXPECT_NEAR(fbx.keySeconds[i], static_cast<double>(c.firstLabel + i) / kRate, 1e-6) << suffix;
        const bool generic = std::string(suffix) == "_Generic.fbx";
        // Only the Generic file is checked against camera positions derived from the JSON track,
        // in centimetres. The Nuke file passes an empty list.
        CheckFbxAtEnd(
            file, true,
            {kRate, kFrames, std::nullopt,
             generic ? CameraPositionsInCentimetres(frames) : std::vector<std::array<double, 3>>{}});
    }
    for (int i = 0; i < kFrames; ++i)
    {
        EXPECT_EQ(frames[i].frameNumber, c.firstLabel + i);
        // Alembic times must match label / kRate to double precision, unlike the FBX keys.
        EXPECT_DOUBLE_EQ(alembic.times[i], static_cast<double>(c.firstLabel + i) / kRate);
    }
    const std::string usda = zu::testing::ReadWholeFile(OneFileEndingWith(camera, ".usda"));
    // The stage's range starts at the first label, for example "startTimeCode = 100" for the
    // running case and 900000 for the timecode case.
    EXPECT_THAT(usda, HasSubstr("startTimeCode = " + std::to_string(c.firstLabel)));
    EXPECT_THAT(usda, HasSubstr("endTimeCode = " + std::to_string(c.firstLabel + kFrames - 1)));
    CheckUsdaAtEnd(OneFileEndingWith(camera, ".usda"));
    // Names sort as text. That matches frame order here because every label of a case has the same
    // number of digits, so front() is the first label's map.
    const auto maps = SortedFileNames(run.folder / "LensDistortion");
    ASSERT_EQ(maps.size(), static_cast<size_t>(kFrames));
    EXPECT_THAT(maps.front(), EndsWith(c.firstMapSuffix));
}

// A custom start of 100, and timecode labelling whose first sample's frame count is 900000.
INSTANTIATE_TEST_SUITE_P(Labelling, FrameLabelTest,
                         Values(LabelCase{"RunningFromOneHundred",
                                          R"("KeyframeCustomLabelingStartNumber": 100)", 100, "_0100.exr"},
                                LabelCase{"ByTimecode", R"("UseTimecodeForKeyFrameLabeling": true)", 900000,
                                          "_900000.exr"}),
                         [](const TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

// Map sizes: width, pixel aspect and overscan; a width beyond 16 bits is refused with a record.
struct MapSizeCase
{
    const char* preferences;
    // Expected sizes in pixels, first of the distortion map, then of the undistortion map.
    int distortionWidth, distortionHeight, undistortionWidth, undistortionHeight;
};

class MapSizeTest : public EndToEndTest, public WithParamInterface<MapSizeCase>
{
};

TEST_P(MapSizeTest, BothMapsHaveTheirSize)
{
    const auto recording = Record();
    const MapSizeCase& c = GetParam();
    const ExportRun run = cli_.Export(TakeId(recording), std::string(kAllOff) + R"(,
        "ExportLensDistortionMapsEXR": true, "ExportLensUndistortionMapsEXR": true, )" +
                                                             c.preferences);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.errors, IsEmpty());
    const auto distortion = SortedFileNames(run.folder / "LensDistortion");
    const auto undistortion = SortedFileNames(run.folder / "LensUndistortion");
    ASSERT_EQ(distortion.size(), static_cast<size_t>(kFrames));
    ASSERT_EQ(undistortion.size(), static_cast<size_t>(kFrames));
    // Only the last map of each folder is read, and its data-window size is compared with the
    // case.
    const ExrMap d = ReadExrMap(run.folder / "LensDistortion" / distortion.back());
    const ExrMap u = ReadExrMap(run.folder / "LensUndistortion" / undistortion.back());
    EXPECT_EQ(std::make_pair(d.width, d.height), std::make_pair(c.distortionWidth, c.distortionHeight));
    EXPECT_EQ(std::make_pair(u.width, u.height), std::make_pair(c.undistortionWidth, c.undistortionHeight));
}

// The recorded frustum is 36 x 24 mm (aspect a = 1.5): width W, height W x pixel aspect / a; the
// undistortion map scaled by the overscan (at least 1).
INSTANTIATE_TEST_SUITE_P(
    Sizes, MapSizeTest,
    Values(MapSizeCase{R"("ImageWidth": 300, "FrustumOverscanMultiplier": 1.0)", 300, 200, 300, 200},
           MapSizeCase{R"("ImageWidth": 300, "FrustumOverscanMultiplier": 1.5)", 300, 200, 450, 300},
           MapSizeCase{R"("ImageWidth": 300, "FrustumOverscanMultiplier": 0.5)", 300, 200, 300, 200},
           MapSizeCase{R"("ImageWidth": 300, "PixelAspect": 2.0, "FrustumOverscanMultiplier": 1.0)", 300, 400,
                       300, 400}));

// 70000 is past 65535. The preferences do not start from kAllOff; only USD, Alembic and the
// Generic FBX are switched off. Yet the export exits with 0, gives one EXR record of value 1, and
// leaves the folder empty.
TEST_F(EndToEndTest, AnImageWidthBeyondSixteenBitsIsRefusedWithoutMaps)
{
    const auto recording = Record();
    const ExportRun run = cli_.Export(TakeId(recording), R"("ImageWidth": 70000, "ExportCameraUSD": false,
        "ExportCameraAlembic": false, "ExportCameraFBX": false)");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.errors, ElementsAre(ErrorRecord{1, "EXR", "image width is invalid"}));
    EXPECT_THAT(SortedFileNames(run.folder), IsEmpty());
}

TEST_F(EndToEndTest, TheFbxTextFormHoldsTheCameraKeysAndPointCloudsStayBinary)
{
    const auto recording = Record(true);
    const ExportRun run = cli_.Export(TakeId(recording), std::string(kAllOff) + R"(, "ExportCameraFBX": true,
        "ExportCameraFBXNuke": true, "ExportCameraJSON": true, "ExportFBXPointCloud": true,
        "FBXFileStructure": "ascii")");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.errors, IsEmpty());
    // The positions come from the JSON track, which is why JSON is switched on here alongside the
    // FBX outputs.
    const auto positions =
        CameraPositionsInCentimetres(ReadJsonFrames(OneFileEndingWith(run.folder / "Camera", ".json")));
    for (const char* suffix : {"_Generic.fbx", "_Nuke.fbx"})
    {
        const auto file = OneFileEndingWith(run.folder / "Camera", suffix);
        const FbxContent fbx = ReadFbxContent(file);
        // The "ascii" structure must turn both camera files into the text form.
        EXPECT_FALSE(fbx.binary) << file;
        EXPECT_EQ(fbx.keySeconds.size(), static_cast<size_t>(kFrames)) << file;
        const bool generic = std::string(suffix) == "_Generic.fbx";
        // The rate is passed as nullopt here, where the check in the label test passes kRate.
        CheckFbxAtEnd(file, false,
                      {std::nullopt, kFrames, std::nullopt,
                       generic ? positions : std::vector<std::array<double, 3>>{}});
    }
    // Point clouds are always written binary.
    EXPECT_TRUE(ReadFbxContent(OneFileEndingWith(run.folder / "PointCloud", ".fbx")).binary);
}

// The retarget preferences are kept but steer nothing: the cameras are retargeted to the sensor their
// samples record, and made symmetric.
TEST_F(EndToEndTest, CamerasAreRetargetedToTheRecordedSensorWhateverThePreferencesSay)
{
    const auto recording = Record();
    // One set gives a sensor size alone and the other adds a film offset; neither may change the
    // JSON track.
    for (const char* sizes :
         {R"("RetargetSensorSizeInMm": [8.9, 17.8])",
          R"("RetargetSensorSizeInMm": [20.0, 10.0], "RetargetOpticalFilmOffsetRelativeInMm": [1.0, -2.0])"})
    {
        const ExportRun run =
            cli_.Export(TakeId(recording), std::string(kAllOff) + R"(, "ExportCameraJSON": true, )" + sizes);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto frames = ReadJsonFrames(OneFileEndingWith(run.folder / "Camera", ".json"));
        ASSERT_EQ(frames.size(), static_cast<size_t>(kFrames)) << sizes;
        for (const JsonFrame& frame : frames)
        {
            // The sensor stays the recorded 36 x 24 mm however the preference sizes it.
            EXPECT_EQ(frame.sensorSize, (std::array<double, 2>{36.0, 24.0})) << sizes;
            // The frustum is symmetric, with left equal to minus right, so the offset preference
            // has no effect.
            EXPECT_DOUBLE_EQ(frame.frustumLeft, -frame.frustumRight) << sizes;
        }
    }
}

} // namespace
} // namespace zu::dlvo::endtoend
