/*
 * Tests the FBX export of camera sequences and point clouds end to end: each case writes a file
 * into a temporary folder, reads it back with the test-side reader, and checks objects,
 * properties, connections and curve keys. The helpers near the top turn the reader's generic nodes
 * into answers: objects by type and name, numeric property values, and animation curves reached by
 * walking two levels of "OP" connections. Other cases drive FbxSdkHandler directly to check node
 * matrices, unrolled rotation keys, writer selection and moves, without writing a file. The last
 * group checks the convention tables for time modes, unit scales and axis matrices.
 */
#include "FbxTestSupport.h"
#include "export/outputs/fbx/FbxConventions.h"
#include "export/outputs/fbx/FbxExport.h"
#include "export/outputs/fbx/FbxSdkHandler.h"
#include "export/outputs/fbx/FbxTime.h"
#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/fbx/FbxNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace zu::dlvo::exporter::fbx
{
namespace
{

namespace reader = zu::testing::fbx;
using reader::Document;
using testing::PoseRecords;
using zu::testing::CapturedError;
using zu::testing::ErrorCapture;
using zu::testing::LogCapture;
using zu::testing::TemporaryFolder;

// Every object record the helpers search (Model, NodeAttribute, AnimationCurve, AnimationStack) is
// a child of the top-level Objects node.
const reader::Node& Objects(const reader::Document& document)
{
    return *document.Find("Objects");
}

// Returns the first object of the given type whose name value matches, or nullptr when none does,
// so callers assert on null before use.
const reader::Node* FindObject(const reader::Document& document, const std::string& type,
                               const std::string& name)
{
    for (const reader::Node* object : Objects(document).FindAll(type))
    {
        // Two spellings of the name are accepted: the name followed by the two-byte separator, as
        // in "Point Cloud" then the separator then the class, or a value ending in "::Point
        // Cloud". Requiring the separator right after the name keeps "Point" from matching "Point
        // Cloud".
        if (object->String(1).starts_with(name + std::string("\0\x01", 2)) ||
            object->String(1).ends_with("::" + name))
        {
            return object;
        }
    }
    return nullptr;
}

// A missing property throws rather than dereferencing null, so the test fails with the property's
// name in the message.
double PropertyNumber(const reader::Node& object, const std::string& name)
{
    const reader::Node* entry = Document::FindProperty(object, name);
    if (!entry)
    {
        throw std::runtime_error("no property " + name);
    }
    // The property's first value sits at index 4, after the leading entries; vector properties
    // continue at 5 and 6, as the point-cloud test reads for Lcl Translation.
    return entry->Number(4);
}

// The curve connected to "d|<channel>" of the curve node connected to the object's property.
const reader::Node* FindCurve(const Document& document, int64_t objectId, const std::string& property,
                              const std::string& channel)
{
    // In each "C" record, value 0 is the kind, 1 the child id, 2 the parent id and 3 the property.
    // The walk is two-level: the curve node hangs on the object's property, and the curve hangs on
    // the curve node's "d|<channel>".
    const auto connections = document.Find("Connections")->FindAll("C");
    for (const reader::Node* node : connections)
    {
        // This record connects a curve node (value 1) to the object's animated property, e.g. "Lcl
        // Translation".
        if (node->String(0) == "OP" && node->Integer(2) == objectId && node->String(3) == property)
        {
            for (const reader::Node* curve : connections)
            {
                // The second pass finds a curve whose parent is the curve node just found and
                // whose property is the channel, such as "d|X".
                if (curve->String(0) == "OP" && curve->Integer(2) == node->Integer(1) &&
                    curve->String(3) == "d|" + channel)
                {
                    for (const reader::Node* object : Objects(document).FindAll("AnimationCurve"))
                    {
                        // The connection holds only an id, so the matching AnimationCurve object
                        // is looked up by its first value.
                        if (object->Integer(0) == curve->Integer(1))
                        {
                            return object;
                        }
                    }
                }
            }
        }
    }
    return nullptr;
}

// Parsing ignores case. Both the empty string and an unknown word give Invalid together with
// exactly one warning, while every valid spelling gives no warning at all.
TEST(FbxFileStructureText, ParsesCaseInsensitivelyAndWarnsOnOthers)
{
    const std::pair<const char*, FbxFileStructure> cases[] = {
        {"Binary", FbxFileStructure::Binary},       {"BINARY", FbxFileStructure::Binary},
        {"ascii", FbxFileStructure::Ascii},         {"AsCiI", FbxFileStructure::Ascii},
        {"encrypted", FbxFileStructure::Encrypted}, {"", FbxFileStructure::Invalid},
        {"xml", FbxFileStructure::Invalid}};
    for (const auto& [text, expected] : cases)
    {
        // A fresh capture for each case keeps the warning count from growing across iterations.
        LogCapture log;
        EXPECT_EQ(ParseFbxFileStructure(text), expected) << '"' << text << '"';
        const auto warnings = log.Records(log::Level::Warning);
        if (expected == FbxFileStructure::Invalid)
        {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0].context, "FbxExport");
            EXPECT_EQ(
                warnings[0].message,
                "The specified FBX File structure is not valid. Options are: ascii, binary or encrypted.");
        }
        else
        {
            EXPECT_TRUE(warnings.empty());
        }
    }
}

// One export case: the rate given to the exporter and what GlobalSettings and the key times must
// then hold.
struct RateCase
{
    // Frame rate passed to ExportFbxCameraSequence, including invalid values.
    double rate;
    // Expected integer value of the TimeMode property.
    int mode;
    // Expected CustomFrameRate property value.
    double customRate;
    // Ticks of the key at label 1.
    int64_t secondKey;
};

// Two records are exported at each rate. The second key's tick must appear both in the translation
// X curve and as TimeSpanStop, so the span ends on the last key.
TEST(FbxCameraSequence, TimeModeAndKeyTimesByTrackRate)
{
    const int64_t tps = fbx::kTicksPerSecond;
    // Known rates keep their own mode and custom rate. 24.5 reads as mode 11, the mode the
    // convention table gives 24, with keys 1/24 s apart, yet it keeps 24.5 as its custom rate. 12
    // has no mode of its own and gives 14 with keys 1/12 s apart. NaN, the unset maximum, zero,
    // negative and infinite rates all fall back to mode 14, custom rate 24 and 1/24 s keys. For
    // 29.97 the key is tps*1001/30000 rounded half up, since adding 15000 (half the divisor)
    // before dividing rounds.
    const RateCase cases[] = {
        {23.976, 13, 23.976, 1926347673},
        {29.97, 9, 29.97, (tps * 1001 + 15000) / 30000},
        {25, 10, 25, tps / 25},
        {24.5, 11, 24.5, tps / 24},
        {12, 14, 12, tps / 12},
        {std::nan(""), 14, 24, tps / 24},
        {std::numeric_limits<double>::max(), 14, 24, tps / 24}, // unset
        {0, 14, 24, tps / 24},
        {-25, 14, 24, tps / 24},
        {std::numeric_limits<double>::infinity(), 14, 24, tps / 24},
    };
    TemporaryFolder folder("fbx-rates");
    for (const RateCase& c : cases)
    {
        SCOPED_TRACE(c.rate);
        // Each case writes the same path, so every export must replace the previous file.
        const std::string path = (folder / "rate.fbx").string();
        ASSERT_TRUE(ExportFbxCameraSequence(PoseRecords(2, 1), c.rate, path, FbxTargetConvention::Generic,
                                            false, FbxFileStructure::Binary));
        const Document document = reader::ReadFile(path);
        const reader::Node& settings = *document.Find("GlobalSettings");
        // TimeMode is an enumeration stored as an integer, so it is read with Integer rather than
        // PropertyNumber.
        EXPECT_EQ(Document::FindProperty(settings, "TimeMode")->Integer(4), c.mode);
        EXPECT_DOUBLE_EQ(PropertyNumber(settings, "CustomFrameRate"), c.customRate);
        const reader::Node* camera = FindObject(document, "Model", "FBX Camera Node");
        ASSERT_NE(camera, nullptr);
        const reader::Node* curve = FindCurve(document, camera->Integer(0), "Lcl Translation", "X");
        ASSERT_NE(curve, nullptr);
        // The first record always lands on tick 0.
        EXPECT_EQ(curve->Find("KeyTime")->Integers(0), (std::vector<int64_t>{0, c.secondKey}));
        EXPECT_EQ(Document::FindProperty(settings, "TimeSpanStop")->Integer(4), c.secondKey);
    }
}

// A time code of the largest uint64, as a double about 1.8e19, lies beyond the int64 range. The
// key time must clamp to the int64 maximum rather than wrap or overflow.
TEST(FbxCameraSequence, KeyTimesSaturateAtTheInt64Limit)
{
    TemporaryFolder folder("fbx-saturate");
    const std::string path = (folder / "far.fbx").string();
    auto records = PoseRecords(2, 3);
    records[1].timeCode = static_cast<double>(std::numeric_limits<uint64_t>::max());
    ASSERT_TRUE(ExportFbxCameraSequence(records, 25, path, FbxTargetConvention::Nuke, false,
                                        FbxFileStructure::Binary));
    const Document document = reader::ReadFile(path);
    const reader::Node* camera = FindObject(document, "Model", "FBX Camera Node");
    const reader::Node* curve = FindCurve(document, camera->Integer(0), "Lcl Rotation", "Y");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->Find("KeyTime")->Integers(0),
              (std::vector<int64_t>{0, std::numeric_limits<int64_t>::max()}));
}

// Rotation-only matrix from Euler degrees, used to rebuild the rotation that GetR reports so that
// comparisons are made between matrices rather than angle triples.
fbx::FbxAMatrix Linear(const fbx::Vector3& degrees)
{
    return fbx::FbxAMatrix::FromTR({0, 0, 0}, degrees);
}

// Compares only the three linear columns of one row and ignores the fourth.
void ExpectRowNear(const fbx::FbxAMatrix& m, int row, const fbx::Vector3& expected, double tolerance)
{
    for (int j = 0; j < 3; ++j)
    {
        EXPECT_NEAR(m(row, j), expected[j], tolerance) << "row " << row << " column " << j;
    }
}

// An identity rotation with translation (1,2,3) under the Generic convention. The linear part of
// the node matrix must equal the Generic axis rows. The last row is the translation scaled by 100
// and carried through those rows: (100,200,300) gives (-300,200,-100).
TEST(FbxCameraKeys, GenericNodeMatrixOfAnIdentityCamera)
{
    auto handler = FbxSdkHandler::Create();
    utility::geometry::Camera camera = zu::testing::ReferenceCamera(0);
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            camera.transform.rotation[i][j] = i == j ? 1.0 : 0.0;
        }
    }
    camera.transform.translation[0] = 1;
    camera.transform.translation[1] = 2;
    camera.transform.translation[2] = 3;
    ASSERT_TRUE(handler->InitCameraSettings(camera, 25, FbxTargetConvention::Generic));

    const fbx::FbxAMatrix m = handler->NodeMatrix(camera);
    const fbx::FbxAMatrix::Rows expected = {
        {{0, 0, -1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {-300, 200, -100, 1}}};
    EXPECT_EQ(m.RowsOf(), expected);

    // The axis rows are their own inverse, so the inverse's translation is minus (-300,200,-100)
    // times those rows, which is (-100,-200,-300).
    const fbx::FbxAMatrix node = m.Inverse();
    const fbx::Vector3 t = node.GetT();
    EXPECT_NEAR(t[0], -100, 1e-12);
    EXPECT_NEAR(t[1], -200, 1e-12);
    EXPECT_NEAR(t[2], -300, 1e-12);
    // Compared as matrices: this pose sits on the gimbal branch. The written rotation is the mirrored
    // axes with all rows negated.
    const fbx::FbxAMatrix rotation = Linear(node.GetR());
    ExpectRowNear(rotation, 0, {0, 0, 1}, 1e-12);
    ExpectRowNear(rotation, 1, {0, -1, 0}, 1e-12);
    ExpectRowNear(rotation, 2, {1, 0, 0}, 1e-12);
}

// Settings are initialized once from pose 1, then 200 poses are compared with the USD camera
// transform. The FBX look axis, row 0, must be the negated USD row 2. The up axis, row 1, must
// match USD row 1. The translation must be the USD one times the Generic scale of 100.
TEST(FbxCameraKeys, GenericCameraFacesAndRollsLikeTheUsdCamera)
{
    auto handler = FbxSdkHandler::Create();
    ASSERT_TRUE(handler->InitCameraSettings(testing::PoseCamera(1), 25, FbxTargetConvention::Generic));
    for (unsigned seed = 0; seed < 200; ++seed)
    {
        SCOPED_TRACE(seed);
        const utility::geometry::Camera camera = testing::PoseCamera(seed);
        const fbx::FbxAMatrix node = handler->NodeMatrix(camera).Inverse();
        const fbx::FbxAMatrix written = Linear(node.GetR());
        const fbx::FbxAMatrix usd = testing::UsdCameraTransform(camera);
        // FBX cameras look along +X with +Y up; USD cameras along -Z with +Y up.
        ExpectRowNear(written, 0, {-usd(2, 0), -usd(2, 1), -usd(2, 2)}, 1e-12);
        ExpectRowNear(written, 1, {usd(1, 0), usd(1, 1), usd(1, 2)}, 1e-12);
        const fbx::Vector3 t = node.GetT();
        for (int i = 0; i < 3; ++i)
        {
            // The tolerance is absolute, 1e-9, because the translation has been multiplied by 100
            // and its rounding error grows with it.
            EXPECT_NEAR(t[i], 100.0 * usd(3, i), 1e-12 * 1000.0);
        }
    }
}

// The yaw passes 90 degrees at i = 3 and wraps several times over 25 frames. Each key triple must
// still rebuild its pose, and neighbouring keys must never jump by more than 180 degrees on any
// axis.
TEST(FbxCameraKeys, RotationKeysAreUnrolledAndMatchTheirPoses)
{
    // A camera turning about the vertical axis by 30 degrees per frame for two whole turns.
    std::vector<FbxCameraRecord> records;
    for (int i = 0; i < 25; ++i)
    {
        utility::geometry::Camera camera = testing::PoseCamera(0);
        // The rotation is written straight into the camera's rotation rows, so each record's pose
        // is known exactly.
        const fbx::FbxAMatrix r = Linear({0, 30.0 * i, 0});
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                camera.transform.rotation[row][column] = r(row, column);
            }
        }
        // Time codes 0 to 24, one per record.
        records.push_back({camera, static_cast<double>(i)});
    }
    auto handler = FbxSdkHandler::Create();
    ASSERT_TRUE(handler->InitCameraSettings(records[0].camera, 25, FbxTargetConvention::Nuke));
    handler->AnimateCamera(records);
    const fbx::AnimLayer& layer = *handler->Scene().GetAnimStack()->Layer();
    // The rotation curve node is looked up on the scene's second node, the one AnimateCamera keys.
    const fbx::AnimCurveNode* rotation =
        layer.FindCurveNode(handler->Scene().Nodes()[1].Id(), "Lcl Rotation");
    ASSERT_NE(rotation, nullptr);
    const char* channels[] = {"X", "Y", "Z"};
    for (size_t key = 0; key < records.size(); ++key)
    {
        fbx::Vector3 angles;
        for (int axis = 0; axis < 3; ++axis)
        {
            angles[axis] = rotation->GetCurve(channels[axis])->KeyAt(key).value;
        }
        // The expected rotation is the inverted node matrix, the same transform the Generic and
        // Nuke tests above read back.
        const fbx::FbxAMatrix expected = handler->NodeMatrix(records[key].camera).Inverse();
        const fbx::FbxAMatrix actual = Linear(angles);
        for (int row = 0; row < 3; ++row)
        {
            ExpectRowNear(actual, row, {expected(row, 0), expected(row, 1), expected(row, 2)}, 1e-9);
        }
        // Continuity check: the unroll filter must keep consecutive angles within a half turn.
        if (key > 0)
        {
            for (int axis = 0; axis < 3; ++axis)
            {
                const double previous = rotation->GetCurve(channels[axis])->KeyAt(key - 1).value;
                EXPECT_LE(std::fabs(angles[axis] - previous), 180.0) << "key " << key << " axis " << axis;
            }
        }
    }
}

// For both conventions an ASCII file is written. Exactly one info record must name the path. The
// camera attribute, curves, global settings and scene names must then carry the values checked
// below.
TEST(FbxCameraSequence, CameraValuesByConvention)
{
    TemporaryFolder folder("fbx-camera");
    const auto records = PoseRecords(5, 20);
    for (const FbxTargetConvention target : {FbxTargetConvention::Generic, FbxTargetConvention::Nuke})
    {
        SCOPED_TRACE(TargetConventionName(target));
        // Each convention writes its own file, named after the convention.
        const std::string path = (folder / (TargetConventionName(target) + ".fbx")).string();
        LogCapture log;
        ASSERT_TRUE(ExportFbxCameraSequence(records, 25, path, target, false, FbxFileStructure::Ascii));
        const auto infos = log.Records(log::Level::Info);
        ASSERT_EQ(infos.size(), 1u);
        EXPECT_EQ(infos[0].message, "Camera Sequence has been successfully exported to: " + path);

        const Document document = reader::ReadFile(path);
        EXPECT_FALSE(document.binary);
        const reader::Node* attribute = FindObject(document, "NodeAttribute", "Gallomir Orbalune FBX Camera");
        ASSERT_NE(attribute, nullptr);
        const auto& first = records[0].camera;
        // The 36 by 24 film is stored divided by 25.4.
        EXPECT_NEAR(PropertyNumber(*attribute, "FilmWidth"), 36.0 / 25.4, 1e-15);
        EXPECT_NEAR(PropertyNumber(*attribute, "FilmHeight"), 24.0 / 25.4, 1e-15);
        EXPECT_NEAR(PropertyNumber(*attribute, "FieldOfView"), first.optical.GetHorizontalFieldOfView(),
                    1e-12);
        EXPECT_NEAR(PropertyNumber(*attribute, "FieldOfViewY"), first.optical.GetVerticalFieldOfView(),
                    1e-12);
        EXPECT_EQ(PropertyNumber(*attribute, "NearPlane"), 0.1);
        // The far plane differs by convention: 100000 for Generic and 1000 for Nuke.
        EXPECT_EQ(PropertyNumber(*attribute, "FarPlane"),
                  target == FbxTargetConvention::Generic ? 100000 : 1000);
        EXPECT_EQ(Document::FindProperty(*attribute, "FocusSource")->Integer(4), 1);
        EXPECT_EQ(Document::FindProperty(*attribute, "CameraProjectionType")->Integer(4), 0);
        EXPECT_EQ(PropertyNumber(*attribute, "AspectWidth"), 1920);
        EXPECT_EQ(PropertyNumber(*attribute, "AspectHeight"), 1080);

        // Matches UnitScale: focus distances are multiplied by 100 for Generic and left as they
        // are for Nuke.
        const double scale = target == FbxTargetConvention::Generic ? 100 : 1;
        const reader::Node* focal = FindCurve(document, attribute->Integer(0), "FocalLength", "FocalLength");
        const reader::Node* focus =
            FindCurve(document, attribute->Integer(0), "FocusDistance", "FocusDistance");
        ASSERT_NE(focal, nullptr);
        ASSERT_NE(focus, nullptr);
        // Both curves must hold one key for each record.
        const auto focalKeys = focal->Find("KeyValueFloat")->Numbers(0);
        const auto focusKeys = focus->Find("KeyValueFloat")->Numbers(0);
        ASSERT_EQ(focalKeys.size(), records.size());
        ASSERT_EQ(focusKeys.size(), records.size());
        for (size_t i = 0; i < records.size(); ++i)
        {
            EXPECT_NEAR(focalKeys[i], testing::FocalLengthOf(records[i].camera), 1e-4);
            // Float comparison, since key values are read from KeyValueFloat.
            EXPECT_FLOAT_EQ(focusKeys[i], records[i].camera.lensEncoder.focus.mappedValue * scale);
        }

        const reader::Node& settings = *document.Find("GlobalSettings");
        EXPECT_EQ(Document::FindProperty(settings, "DefaultCamera")->String(4), "FBX Camera Node");
        EXPECT_EQ(PropertyNumber(settings, "UnitScaleFactor"), 1.0);
        // The scene document is the first Document under Documents; its second value holds the
        // scene name.
        const reader::Node* document0 = document.Find("Documents")->Find("Document");
        EXPECT_EQ(Document::FindProperty(*document0, "ActiveAnimStackName")->String(4),
                  "Animated Camera Sequence");
        EXPECT_EQ(document0->String(1), "Gallomir Orbalune FBX Export Scene");
        EXPECT_NE(FindObject(document, "AnimationStack", "Animated Camera Sequence"), nullptr);
        EXPECT_NE(FindObject(document, "AnimationLayer", "Base Animation Layer"), nullptr);
        EXPECT_EQ(document.Find("Takes")->Find("Take")->String(0), "Animated Camera Sequence");
    }
}

// The first record's projection center is moved off center. Only Nuke writes its normalized offset
// as FilmOffsetX and FilmOffsetY; Generic writes 0 for both.
TEST(FbxCameraSequence, NukeFilmOffsetFromTheFirstRecord)
{
    TemporaryFolder folder("fbx-offset");
    auto records = PoseRecords(2, 5);
    records[0].camera.optical.projectionCenterInNDC[0] = 0.6;
    records[0].camera.optical.projectionCenterInNDC[1] = 0.45;
    const auto offset = records[0].camera.optical.GetNormalizedCenterOffset(1);
    ASSERT_TRUE(offset);
    for (const FbxTargetConvention target : {FbxTargetConvention::Generic, FbxTargetConvention::Nuke})
    {
        const std::string path = (folder / "offset.fbx").string();
        ASSERT_TRUE(ExportFbxCameraSequence(records, 25, path, target, false, FbxFileStructure::Binary));
        const Document document = reader::ReadFile(path);
        const reader::Node* attribute = FindObject(document, "NodeAttribute", "Gallomir Orbalune FBX Camera");
        const bool nuke = target == FbxTargetConvention::Nuke;
        EXPECT_EQ(PropertyNumber(*attribute, "FilmOffsetX"), nuke ? (*offset)[0] : 0.0);
        EXPECT_EQ(PropertyNumber(*attribute, "FilmOffsetY"), nuke ? (*offset)[1] : 0.0);
    }
}

// Each block captures errors on its own, so every expected record list holds just one entry with
// code 1.
TEST(FbxCameraSequence, FailuresAreReported)
{
    TemporaryFolder folder("fbx-failures");
    {
        ErrorCapture errors;
        // With an empty record list nothing is written and the call returns false.
        EXPECT_FALSE(ExportFbxCameraSequence({}, 25, (folder / "a.fbx").string(),
                                             FbxTargetConvention::Generic, false, FbxFileStructure::Binary));
        EXPECT_EQ(errors.Records(), (std::vector<CapturedError>{{1, "FBX", "no data is available"}}));
    }
    {
        ErrorCapture errors;
        auto records = PoseRecords(1, 1);
        // Equal top and bottom leave a zero sensor height, which makes camera setup fail before
        // any file is created.
        records[0].camera.optical.top = records[0].camera.optical.bottom = 0; // no sensor height
        EXPECT_FALSE(ExportFbxCameraSequence(records, 25, (folder / "b.fbx").string(),
                                             FbxTargetConvention::Generic, false, FbxFileStructure::Binary));
        EXPECT_EQ(errors.Records(),
                  (std::vector<CapturedError>{{1, "FBX", "failed to initialize global camera settings"}}));
        EXPECT_FALSE(std::filesystem::exists(folder / "b.fbx"));
    }
    // Runs only where /proc/self exists. The call still returns true here, and the failure shows
    // only in the error record, which carries the path and the system's message.
    if (std::filesystem::is_directory("/proc/self"))
    {
        // A folder that exists but where no file can be made, even by root; the record names the file and
        // the system's reason.
        ErrorCapture errors;
        EXPECT_TRUE(ExportFbxCameraSequence(PoseRecords(2, 1), 25, "/proc/self/zu-camera.fbx",
                                            FbxTargetConvention::Generic, false, FbxFileStructure::Binary));
        EXPECT_EQ(errors.Records(), (std::vector<CapturedError>{
                                        {1, "FBX",
                                         "failed to initialize the exporter: \"/proc/self/zu-camera.fbx\": "
                                         "No such file or directory"}}));
    }
    {
        // The target is a folder that holds a file: the finished document cannot take its place.
        ErrorCapture errors;
        // The target path is a folder holding a file. The error names the folder, and the file
        // inside must keep its contents after the failed replacement.
        const std::string kept = folder.WriteFile("c.fbx/kept.txt", "kept");
        EXPECT_TRUE(ExportFbxCameraSequence(PoseRecords(2, 1), 25, (folder / "c.fbx").string(),
                                            FbxTargetConvention::Generic, false, FbxFileStructure::Binary));
        EXPECT_EQ(errors.Records(),
                  (std::vector<CapturedError>{{1, "FBX",
                                               "export of the fbx scene failed: \"" +
                                                   (folder / "c.fbx").string() + "\": Is a directory"}}));
        EXPECT_EQ(zu::testing::ReadWholeFile(kept), "kept");
    }
}

// SelectWriter returns an index into the handler's writer registry. In the standard registry the
// binary writer is 0 and the ASCII writer is 1. Legacy, encrypted and invalid requests all fall
// back to 0.
TEST(FbxWriterChoice, StructureAndLegacyFlagSelectTheWriter)
{
    auto handler = FbxSdkHandler::Create();
    EXPECT_EQ(handler->SelectWriter(FbxFileStructure::Binary, false), 0);
    EXPECT_EQ(handler->SelectWriter(FbxFileStructure::Ascii, false), 1);
    // There are no legacy and no encrypted writers: the native (binary) writer takes their place.
    EXPECT_EQ(handler->SelectWriter(FbxFileStructure::Ascii, true), 0);
    EXPECT_EQ(handler->SelectWriter(FbxFileStructure::Encrypted, false), 0);
    EXPECT_EQ(handler->SelectWriter(FbxFileStructure::Invalid, false), 0);

    // A registry whose ascii writer is gone, and one that offers a legacy ascii writer.
    fbx::FbxIOPluginRegistry binaryOnly;
    // A registry entry holds a description, a flag for whether it is an FBX writer, and a writer
    // kind.
    binaryOnly.Add({"FBX binary (*.fbx)", true, fbx::FbxWriterKind::Binary});
    // Without an ASCII writer, an ASCII request falls back to index 0.
    EXPECT_EQ(FbxSdkHandler::Create(binaryOnly)->SelectWriter(FbxFileStructure::Ascii, false), 0);
    fbx::FbxIOPluginRegistry withLegacy = fbx::FbxIOPluginRegistry::Standard();
    withLegacy.Add({"FBX 6.0 ascii (*.fbx)", true, fbx::FbxWriterKind::Ascii});
    withLegacy.Add({"FBX 6.0 binary (*.fbx)", false, fbx::FbxWriterKind::Binary});
    // The added legacy ASCII writer is the third entry, so a legacy ASCII request selects index 2.
    EXPECT_EQ(FbxSdkHandler::Create(withLegacy)->SelectWriter(FbxFileStructure::Ascii, true), 2);
    // A matching description that is not an FBX writer is passed over.
    EXPECT_EQ(FbxSdkHandler::Create(withLegacy)->SelectWriter(FbxFileStructure::Binary, true), 0);

    TemporaryFolder folder("fbx-writer");
    const std::string path = (folder / "legacy.fbx").string();
    // Legacy plus ASCII against the standard registry falls back to the binary writer, so the file
    // read back is binary.
    ASSERT_TRUE(ExportFbxCameraSequence(PoseRecords(2, 1), 25, path, FbxTargetConvention::Nuke, true,
                                        FbxFileStructure::Ascii));
    EXPECT_TRUE(reader::ReadFile(path).binary);
}

// Moving a handler carries over its scene with the camera node and its target convention. The
// source is left with an empty root, an Undefined target and an animation layer with no curve
// nodes.
TEST(FbxSdkHandlerMoves, MovedFromHandlerHasAFreshScene)
{
    auto handler = FbxSdkHandler::Create();
    ASSERT_TRUE(handler->InitCameraSettings(testing::PoseCamera(1), 25, FbxTargetConvention::Generic));
    handler->AnimateCamera(PoseRecords(3, 1));
    FbxSdkHandler moved(std::move(*handler));
    EXPECT_EQ(moved.Scene().GetRootNode()->Children().size(), 1u);
    EXPECT_EQ(moved.Target(), FbxTargetConvention::Generic);
    EXPECT_TRUE(handler->Scene().GetRootNode()->Children().empty());
    EXPECT_EQ(handler->Target(), FbxTargetConvention::Undefined);
    EXPECT_TRUE(handler->Scene().GetAnimStack()->Layer()->CurveNodes().empty());
}

// Three points must become three unnamed Null models under the "Point Cloud" model, four models in
// all. Each child carries its point's x, y and z as local translation and a scaling of 1, and
// there is one NodeAttribute per child.
TEST(FbxPointCloud, OneUnnamedNullPerPointBelowThePointCloudNode)
{
    TemporaryFolder folder("fbx-points");
    const std::vector<utility::geometry::PointCloudPoint> points = {
        {1, 0, 1.5, -2, 0.25}, {2, 1, 10, 20, 30}, {3, 0, -1e6, 0, 1e-3}};
    const std::string path = (folder / "cloud.fbx").string();
    LogCapture log;
    ASSERT_TRUE(ExportFbxPointCloud(points, path, false, FbxFileStructure::Binary));
    EXPECT_EQ(
        log.Records(log::Level::Info),
        (std::vector<zu::testing::CapturedLog>{
            {log::Level::Info, "FbxExport", "Point cloud has been successfully exported to: " + path}}));

    const Document document = reader::ReadFile(path);
    ASSERT_TRUE(document.binary);
    const reader::Node* cloud = FindObject(document, "Model", "Point Cloud");
    ASSERT_NE(cloud, nullptr);
    const auto models = Objects(document).FindAll("Model");
    ASSERT_EQ(models.size(), 4u);
    const auto connections = document.Find("Connections")->FindAll("C");
    std::vector<const reader::Node*> children;
    // Children are gathered in the order of the Objects node, and that order must match the order
    // of the points.
    for (const reader::Node* model : models)
    {
        for (const reader::Node* connection : connections)
        {
            // Value 1 is the child id and value 2 the parent id, so this keeps the models
            // connected to the cloud node.
            if (connection->Integer(1) == model->Integer(0) && connection->Integer(2) == cloud->Integer(0))
            {
                children.push_back(model);
            }
        }
    }
    ASSERT_EQ(children.size(), 3u);
    // An unnamed object has nothing before the two-byte separator, only the class after it.
    const std::string unnamed = std::string("\0\x01", 2) + "Model";
    for (size_t i = 0; i < children.size(); ++i)
    {
        EXPECT_EQ(children[i]->String(1), unnamed);
        EXPECT_EQ(children[i]->String(2), "Null");
        const reader::Node* t = Document::FindProperty(*children[i], "Lcl Translation");
        EXPECT_EQ(t->Number(4), points[i].x);
        EXPECT_EQ(t->Number(5), points[i].y);
        EXPECT_EQ(t->Number(6), points[i].z);
        EXPECT_EQ(Document::FindProperty(*children[i], "Lcl Scaling")->Number(4), 1.0);
    }
    EXPECT_EQ(Objects(document).FindAll("NodeAttribute").size(), 3u);
}

// Subtracting the one-point file removes the fixed cost, including the null class's template. What
// remains for 50000 extra points must be 50 times what 1000 extra points cost, within 0.01.
TEST(FbxPointCloud, FileSizeGrowsLinearlyWithThePoints)
{
    TemporaryFolder folder("fbx-points");
    const auto sizeOf = [&](size_t count)
    {
        std::vector<utility::geometry::PointCloudPoint> points(count);
        for (size_t i = 0; i < count; ++i)
        {
            // Each point gets its own x and z values, so no two points are written the same.
            points[i] = {static_cast<double>(i), 0, 0.001 * static_cast<double>(i), 1, 2};
        }
        const std::string path = (folder / ("cloud-" + std::to_string(count) + ".fbx")).string();
        EXPECT_TRUE(ExportFbxPointCloud(points, path, false, FbxFileStructure::Binary));
        return static_cast<double>(std::filesystem::file_size(path));
    };
    // From one point on: the first point's null brings the null class's property template once.
    const double base = sizeOf(1);
    const double thousand = sizeOf(1001) - base;
    const double fiftyThousand = sizeOf(50001) - base;
    EXPECT_NEAR(fiftyThousand / thousand, 50.0, 0.01);
    // The larger file spans several write blocks; it still reads back whole.
    EXPECT_EQ(Objects(reader::ReadFile((folder / "cloud-50001.fbx").string())).FindAll("Model").size(),
              50002u);
}

} // namespace
} // namespace zu::dlvo::exporter::fbx

namespace zu::dlvo::exporter::fbx
{
namespace
{

// Drop frame changes only 29.97 (9 to 8) and 30 (6 to 7). Every rate without an entry, including
// 12, 0.5, 1001, zero, negative rates and NaN, gives 14.
TEST(FbxConventions, TimeModeTableWithAndWithoutDropFrame)
{
    struct Case
    {
        double rate;
        int plain;
        int dropFrame;
    };
    const Case cases[] = {
        {23.976, 13, 13}, {24, 11, 11},    {25, 10, 10},   {29.97, 9, 8},         {30, 6, 7},    {48, 5, 5},
        {50, 4, 4},       {59.94, 17, 17}, {60, 3, 3},     {72, 16, 16},          {96, 15, 15},  {100, 2, 2},
        {119.88, 18, 18}, {120, 1, 1},     {1000, 12, 12}, {1001, 14, 14},        {1e9, 14, 14}, {12, 14, 14},
        {0.5, 14, 14},    {0, 14, 14},     {-24, 14, 14},  {std::nan(""), 14, 14}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(static_cast<int>(TimeModeForFrameRate(c.rate, false)), c.plain) << c.rate;
        EXPECT_EQ(static_cast<int>(TimeModeForFrameRate(c.rate, true)), c.dropFrame) << c.rate;
    }
    // CustomFrameRateFor keeps a valid rate as given and turns NaN into 24.
    EXPECT_EQ(CustomFrameRateFor(12.5), 12.5);
    EXPECT_EQ(CustomFrameRateFor(std::nan("")), 24.0);
}

// The Generic axis matrix has determinant -1 and scale 100. Nuke uses scale 1 and a half turn.
// Undefined gives scale 1 and the identity matrix.
TEST(FbxConventions, NamesScalesAndAxes)
{
    EXPECT_EQ(TargetConventionName(FbxTargetConvention::Generic), "Generic");
    EXPECT_EQ(TargetConventionName(FbxTargetConvention::Nuke), "Nuke");
    EXPECT_EQ(TargetConventionName(FbxTargetConvention::Undefined), "Undefined");
    EXPECT_EQ(UnitScale(FbxTargetConvention::Generic), 100.0);
    EXPECT_EQ(UnitScale(FbxTargetConvention::Nuke), 1.0);
    EXPECT_EQ(UnitScale(FbxTargetConvention::Undefined), 1.0);
    EXPECT_EQ(AxisConversionMatrix(FbxTargetConvention::Generic).LinearDeterminant(), -1.0);
    const fbx::FbxAMatrix nuke = AxisConversionMatrix(FbxTargetConvention::Nuke);
    // The half turn keeps the tiny sine of pi in double precision, as computed, not rounded to 0.
    EXPECT_EQ(nuke(1, 1), -1.0);
    // The off-diagonal entries must equal minus and plus sin(pi) exactly, not zero.
    EXPECT_EQ(nuke(1, 2), -std::sin(std::numbers::pi));
    EXPECT_EQ(nuke(2, 1), std::sin(std::numbers::pi));
    EXPECT_EQ(AxisConversionMatrix(FbxTargetConvention::Undefined).RowsOf(), fbx::FbxAMatrix().RowsOf());
}

} // namespace
} // namespace zu::dlvo::exporter::fbx
