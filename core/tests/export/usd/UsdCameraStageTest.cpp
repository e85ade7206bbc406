/*
 * Tests the camera stage writer end to end, using the error and log captures and a temporary
 * folder. The tests cover how the output file name comes from the path and the StageFormat through
 * a FileFormatRegistry, and what is reported and left on disk when a format or a key fails. They
 * also cover how the time range is checked and how time codes and transforms reach the text. Most
 * tests call WriteUsdCameraStage with reference records; others go down to SaveUsdSceneWithFormat,
 * SetUsdCameraKey or the single-camera writers. Expected errors are built with Usd() and compared
 * as whole ordered lists, so an added or reordered report fails a test.
 */
#include "export/outputs/usd/UsdCameraStage.h"
#include "UsdTestSupport.h"
#include "export/outputs/usd/UsdaText.h"
#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::usd
{
namespace
{

using zu::testing::CapturedError;
using zu::testing::ErrorCapture;
using zu::testing::ReadWholeFile;
using zu::testing::TemporaryFolder;

// The formats of the USD writer alone; the tests that need another register it themselves.
const FileFormatRegistry kTextFormats = usd::testing::TextOnlyRegistry();

// Builds the record ErrorCapture is expected to hold for a report from the USD layer. Records are
// compared whole, so the first field and the "USD" source must match as well as the message.
CapturedError Usd(std::string message)
{
    return {1, "USD", std::move(message)};
}

// The extension is quoted as passed, so callers include the leading dot, as in ".abc".
std::string PluginMessage(const std::string& extension)
{
    return "Failed to load a plug-in that can write files with extension \"" + extension + "\"";
}

// Counts the lines of the text that hold `part`.
int CountLines(const std::string& text, const std::string& part)
{
    // Every match counts, and the search restarts one past the last hit. The parts used here start
    // with a time code and a colon, so the count is the number of samples at that time across all
    // attributes.
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

struct NamingCase
{
    // Path below the temporary folder, with or without an extension of its own.
    const char* basePath;
    StageFormat format;
    const char* written; // null: nothing written
    const char* message; // the record, when one
};

class StageNamingTest : public ::testing::TestWithParam<NamingCase>
{
};

TEST_P(StageNamingTest, ExtensionComesFromThePathOrTheFormat)
{
    TemporaryFolder folder("zu-usd-naming");
    ErrorCapture errors;
    const NamingCase& naming = GetParam();
    auto registry = usd::testing::TextOnlyRegistry();
    // Stands in for the Alembic writer: the test is about naming, not about the Alembic bytes.
    registry.Register({"abc"}, std::make_shared<usd::UsdaFileFormat>("abc"));

    // The write must succeed exactly when the case names a written file.
    const bool written = WriteUsdCameraStage(usd::testing::ReferenceRecords(2), 25.0,
                                             (folder / naming.basePath).string(), naming.format, registry);
    EXPECT_EQ(written, naming.written != nullptr);
    const std::vector<std::string> files =
        naming.written ? std::vector<std::string>{naming.written} : std::vector<std::string>{};
    // The folder must hold that one file and nothing else, so a failed or differently named write
    // leaves no stray file.
    EXPECT_EQ(usd::testing::FileNames(folder.Path()), files);
    const std::vector<CapturedError> records =
        naming.message ? std::vector<CapturedError>{Usd(naming.message)} : std::vector<CapturedError>{};
    EXPECT_EQ(errors.Records(), records);
}

// With no extension, as in A_1_cam_, the format supplies one. A USD extension in the path wins
// over the format and keeps its case, so x.USDA and x.usd stay as given even under Abc. Any other
// extension, like .b_, is replaced, giving a.usda or a.abc. A .usdc path in either case, or the
// Usdc format, fails because the text-only registry has no writer for it, and the message
// lowercases it to .usdc. A format value outside the enum reports "undefined", without a dot.
INSTANTIATE_TEST_SUITE_P(
    Paths, StageNamingTest,
    ::testing::Values(NamingCase{"A_1_cam_", StageFormat::Usda, "A_1_cam_.usda", nullptr},
                      NamingCase{"A_1_cam_", StageFormat::Abc, "A_1_cam_.abc", nullptr},
                      NamingCase{"x.USDA", StageFormat::Abc, "x.USDA", nullptr},
                      NamingCase{"x.usd", StageFormat::Abc, "x.usd", nullptr},
                      NamingCase{"a.b_", StageFormat::Usda, "a.usda", nullptr},
                      NamingCase{"a.b_", StageFormat::Abc, "a.abc", nullptr},
                      NamingCase{"x.usdc", StageFormat::Usda, nullptr,
                                 "Failed to load a plug-in that can write files with extension \".usdc\""},
                      NamingCase{"x.USDC", StageFormat::Abc, nullptr,
                                 "Failed to load a plug-in that can write files with extension \".usdc\""},
                      NamingCase{"x", StageFormat::Usdc, nullptr,
                                 "Failed to load a plug-in that can write files with extension \".usdc\""},
                      NamingCase{
                          "x", static_cast<StageFormat>(7), nullptr,
                          "Failed to load a plug-in that can write files with extension \"undefined\""}));

TEST(UsdCameraStage, RegistryWithoutAlembicReportsTheAbcExtension)
{
    TemporaryFolder folder("zu-usd-naming");
    ErrorCapture errors;
    EXPECT_FALSE(WriteUsdCameraStage(usd::testing::ReferenceRecords(1), 25.0, (folder / "cam").string(),
                                     StageFormat::Abc, usd::testing::TextOnlyRegistry()));
    EXPECT_EQ(errors.Records(), std::vector<CapturedError>{Usd(PluginMessage(".abc"))});
    EXPECT_TRUE(usd::testing::FileNames(folder.Path()).empty());
}

// Only the save whose path already carries .usda logs the lookup; the path b, which takes its
// extension from the format, adds no record, so exactly one is expected. An empty default Stage is
// enough, since only naming and logging are checked.
TEST(UsdCameraStage, LogsTheLookupOnlyForAnOwnExtension)
{
    TemporaryFolder folder("zu-usd-naming");
    zu::testing::LogCapture logs;
    const usd::Stage stage;
    ASSERT_TRUE(SaveUsdSceneWithFormat(stage, (folder / "a.usda").string(), StageFormat::Usda, kTextFormats));
    ASSERT_TRUE(SaveUsdSceneWithFormat(stage, (folder / "b").string(), StageFormat::Usda, kTextFormats));
    const std::vector<zu::testing::CapturedLog> expected = {
        {log::Level::Info, "SaveUsdSceneWithFormat", "FindByExtension .usda"}};
    EXPECT_EQ(logs.Records(), expected);
}

TEST(UsdCameraStage, CreatesAFreshNestedFolder)
{
    TemporaryFolder folder("zu-usd-nested");
    // Neither p nor q exists before the write, so the writer has to create the whole folder chain.
    ASSERT_TRUE(WriteUsdCameraStage(usd::testing::ReferenceRecords(1), 25.0,
                                    (folder / "p" / "q" / "cam").string(), StageFormat::Usda, kTextFormats));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "p" / "q" / "cam.usda"));
}

TEST(UsdCameraStage, FailingWriteReportsAndLeavesNoFile)
{
    TemporaryFolder folder("zu-usd-failing");
    ErrorCapture errors;
    usd::FileFormatRegistry registry;
    class Failing final : public usd::FileFormat
    {
        std::string_view GetFormatId() const override { return "failing"; }
        bool WriteToStream(const usd::Layer&, std::ostream& out) const override
        {
            out << "#usda 1.0\n";
            // Puts a header into the stream and then refuses, so the writer must report the
            // failure and still leave no file, although bytes already reached the stream.
            return false;
        }
    };
    registry.Register({"usda"}, std::make_shared<Failing>());
    EXPECT_FALSE(WriteUsdCameraStage(usd::testing::ReferenceRecords(2), 25.0, (folder / "cam").string(),
                                     StageFormat::Usda, registry));
    // The format refused without a failing stream: the record names the file, the system has no reason.
    EXPECT_EQ(errors.Records(), std::vector<CapturedError>{Usd("export to file failed: \"" +
                                                               (folder / "cam.usda").string() + "\"")});
    EXPECT_TRUE(usd::testing::FileNames(folder.Path()).empty());
}

TEST(UsdCameraStage, FailingKeyIsLeftOutAndTheStageStillWritten)
{
    TemporaryFolder folder("zu-usd-keys");
    ErrorCapture errors;
    auto records = usd::testing::ReferenceRecords(3);
    records[1].camera.optical.top = records[1].camera.optical.bottom; // no aspect ratio
    records[2].camera.optical.projectionCenterInNDC[0] = 1.5;         // centre outside the image
    ASSERT_TRUE(
        WriteUsdCameraStage(records, 25.0, (folder / "cam").string(), StageFormat::Usda, kTextFormats));

    // Each bad record gives two records, in order: its reason, then the key failure naming its
    // time code in six-decimal form, 900001.000000. Record 0 gives none.
    const std::vector<CapturedError> expected = {Usd("aspect ratio is invalid"),
                                                 Usd("failed to add key frame with timecode 900001.000000"),
                                                 Usd("projection Center Offset is invalid"),
                                                 Usd("failed to add key frame with timecode 900002.000000")};
    EXPECT_EQ(errors.Records(), expected);
    const std::string text = ReadWholeFile(folder / "cam.usda");
    // The 900000 matrix line appears once and nothing at all is keyed at 900001, so a refused
    // record authors no attribute, not even those that come before the failing check.
    EXPECT_EQ(CountLines(text, "900000: ( ("), 1);
    EXPECT_EQ(CountLines(text, "900001:"), 0);
    EXPECT_NE(text.find("endTimeCode = 900002"), std::string::npos); // the range still spans every record
    usd::testing::KeepWrittenUsda(folder / "cam.usda");
}

TEST(UsdCameraStage, FrustumWithoutHeightAuthorsNothing)
{
    ErrorCapture errors;
    usd::Stage stage;
    usd::CameraSchema camera(*stage.DefinePrim("/GallomirCamera", "Camera"));
    auto record = usd::testing::ReferenceRecords(1).front();
    record.camera.optical.top = 0.0;
    record.camera.optical.bottom = 0.0;
    // Validation runs before any attribute is authored, so the call fails and the prim is left as
    // it was.
    EXPECT_FALSE(SetUsdCameraKey(camera, record, 0.0));
    EXPECT_TRUE(camera.GetPrim().GetAttributes().empty()); // nothing authored
    EXPECT_EQ(errors.Records(), std::vector<CapturedError>{Usd("aspect ratio is invalid")});
}

TEST(UsdCameraStage, RecordsAtOneTimeCodeGiveNoFile)
{
    TemporaryFolder folder("zu-usd-range");
    ErrorCapture errors;
    auto records = usd::testing::ReferenceRecords(2);
    // Two records at one time code are refused with the range message. The one-record reference
    // stage, whose start and end also coincide, is written, so equal bounds alone do not cause the
    // refusal.
    records[1].timeCode = records[0].timeCode;
    EXPECT_FALSE(
        WriteUsdCameraStage(records, 25.0, (folder / "cam").string(), StageFormat::Usda, kTextFormats));
    EXPECT_EQ(errors.Records(), std::vector<CapturedError>{Usd("timecode range is invalid")});
    EXPECT_TRUE(usd::testing::FileNames(folder.Path()).empty());
}

TEST(UsdCameraStage, NoRecordsIsAnInvertedRange)
{
    TemporaryFolder folder("zu-usd-range");
    ErrorCapture errors;
    EXPECT_FALSE(WriteUsdCameraStage({}, 25.0, (folder / "cam").string(), StageFormat::Usda, kTextFormats));
    ASSERT_EQ(errors.Records().size(), 1u);
    // Only the prefix is checked; with no records, the bracketed bounds follow it, and their text
    // is not fixed here.
    EXPECT_EQ(errors.Records()[0].message.rfind("timecode range is invalid [", 0), 0u);
}

TEST(UsdCameraStage, LargestLabelIsWrittenInExponentForm)
{
    TemporaryFolder folder("zu-usd-range");
    auto records = usd::testing::ReferenceRecords(1);
    // The largest uint64_t, 18446744073709551615, rounds to the double 2^64. Its decimal exponent
    // 19 is at least 15, so it is written as 1.8446744073709552e19, both as startTimeCode and as a
    // sample label.
    records[0].timeCode = static_cast<double>(std::numeric_limits<uint64_t>::max());
    ASSERT_TRUE(
        WriteUsdCameraStage(records, 25.0, (folder / "cam").string(), StageFormat::Usda, kTextFormats));
    const std::string text = ReadWholeFile(folder / "cam.usda");
    EXPECT_NE(text.find("startTimeCode = 1.8446744073709552e19"), std::string::npos);
    EXPECT_NE(text.find("        1.8446744073709552e19: 35,"), std::string::npos);
    usd::testing::KeepWrittenUsda(folder / "cam.usda");
}

TEST(UsdCameraStage, IdentityPoseGivesTheInverseOfTheHalfTurn)
{
    usd::Stage stage;
    usd::CameraSchema camera(*stage.DefinePrim("/GallomirCamera", "Camera"));
    auto record = usd::testing::ReferenceRecords(1).front();
    record.camera.transform = {};
    for (int i = 0; i < 3; ++i)
    {
        record.camera.transform.rotation[i][i] = 1.0;
    }
    ASSERT_TRUE(SetUsdCameraKey(camera, record, 4.0));

    // The double sine of pi is not zero, so the expected matrix carries the same tiny terms as the
    // writer's. EXPECT_EQ compares the matrices with no tolerance.
    const double c = std::cos(std::numbers::pi);
    const double s = std::sin(std::numbers::pi);
    const usd::Matrix4d halfTurn({{{1, 0, 0, 0}, {0, c, -s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}});
    EXPECT_EQ(camera.GetCamera(4.0).transform, halfTurn.GetInverse());
}

TEST(UsdCameraStage, SingularPoseIsWrittenAsTheFloatMaxScale)
{
    ErrorCapture errors;
    auto record = usd::testing::ReferenceRecords(1).front();
    record.camera.transform = {}; // all-zero rotation: no inverse
    std::string text;
    ASSERT_TRUE(WriteUsdCameraToString(record, text));
    // A rotation with no inverse is not reported as an error. Its diagonal is written as the float
    // maximum, 3.4028234663852886e38, with a zero translation row.
    EXPECT_NE(text.find("0: ( (3.4028234663852886e38, 0, 0, 0), (0, 3.4028234663852886e38, 0, 0), "
                        "(0, 0, 3.4028234663852886e38, 0), (0, 0, 0, 1) ),"),
              std::string::npos)
        << text;
    EXPECT_TRUE(errors.Records().empty());
}

TEST(UsdCameraStage, SingleCameraToStringAndFile)
{
    ErrorCapture errors;
    const auto record = usd::testing::ReferenceRecords(1).front();
    std::string text;
    ASSERT_TRUE(WriteUsdCameraToString(record, text));
    // The single-camera header has only doc and upAxis, with no time range or frame rate. The
    // record is keyed at time 0 rather than at its own time code.
    EXPECT_EQ(
        text.rfind("#usda 1.0\n(\n    doc = \"Gallomir Orbalune Camera USD Export\"\n    upAxis = \"Y\"\n)\n",
                   0),
        0u);
    EXPECT_NE(text.find("        0: 35,\n"), std::string::npos);

    TemporaryFolder folder("zu-usd-single");
    ASSERT_TRUE(WriteUsdCameraToFile(record, (folder / "one").string(), StageFormat::Usda, kTextFormats));
    // The file writer must produce the same bytes as the string writer.
    EXPECT_EQ(ReadWholeFile(folder / "one.usda"), text);
    usd::testing::KeepWrittenUsda(folder / "one.usda");

    auto broken = record;
    broken.camera.optical.top = broken.camera.optical.bottom;
    EXPECT_FALSE(WriteUsdCameraToString(broken, text));
    EXPECT_FALSE(WriteUsdCameraToFile(broken, (folder / "two").string(), StageFormat::Usda, kTextFormats));
    // Each writer reports the reason and then its own failure, so the string path and the file
    // path give two pairs.
    const std::vector<CapturedError> expected = {
        Usd("aspect ratio is invalid"), Usd("failed to add camera to USD"), Usd("aspect ratio is invalid"),
        Usd("failed to add camera to USD")};
    EXPECT_EQ(errors.Records(), expected);
}

} // namespace
} // namespace zu::dlvo::exporter::usd
