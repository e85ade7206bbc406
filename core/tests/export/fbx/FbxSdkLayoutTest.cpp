// The layout of our FBX files against files the official SDK wrote: record scopes, the text form's top
// level and number lists, the definitions' property templates and the curve records. The two SDK files
// are read from the shared fixtures; those tests skip without them.
#include "FbxTestSupport.h"
#include "export/outputs/fbx/FbxAsciiSink.h"
#include "export/outputs/fbx/FbxBinarySink.h"
#include "export/outputs/fbx/FbxExport.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/fbx/FbxNode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>

namespace zu::dlvo::exporter::fbx
{
namespace
{

namespace reader = zu::testing::fbx;
using zu::testing::ReadWholeFile;
using zu::testing::TemporaryFolder;

// An AnimationLayer record has properties and no children; SDK files still give it its scope.
template <class Sink>
std::string ChildlessObjectRecord(Sink& sink, std::ostringstream& out)
{
    const size_t start = out.str().size();
    sink.BeginNode("Objects", {});
    sink.BeginObject("AnimationLayer", {int64_t{7}, sink.ObjectName("AnimLayer", "Base"), std::string()});
    sink.EndNode();
    sink.EndNode();
    sink.Finish();
    return out.str().substr(start);
}

TEST(FbxRecordScope, AChildlessObjectRecordHasAnEmptyScopeInBothForms)
{
    std::ostringstream binaryOut;
    fbx::FbxBinarySink binary(binaryOut, false);
    // After the 27-byte file header: Objects (13-byte record header and its name), then AnimationLayer at
    // 47: its end offset, 3 properties of 34 bytes, the name, L 7, S "Base\0\x01AnimLayer", S "", and the
    // null record of its empty nested list (13 zeros) ending at 121; the null record closing Objects'
    // list ends that at 134.
    const std::string bytes = ChildlessObjectRecord(binary, binaryOut).substr(27);
    const std::string layer = std::string("\x79\0\0\0\x03\0\0\0\x22\0\0\0\x0e", 13) + "AnimationLayer" +
                              std::string("L\x07\0\0\0\0\0\0\0", 9) +
                              std::string("S\x0f\0\0\0Base\0\x01"
                                          "AnimLayer",
                                          20) +
                              std::string("S\0\0\0\0", 5) + std::string(13, '\0');
    const std::string expected =
        std::string("\x86\0\0\0\0\0\0\0\0\0\0\0\x07", 13) + "Objects" + layer + std::string(13, '\0');
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(bytes.substr(0, expected.size()), expected);

    std::ostringstream textOut;
    fbx::FbxAsciiSink text(textOut);
    EXPECT_EQ(ChildlessObjectRecord(text, textOut),
              "\nObjects:  {\n\tAnimationLayer: 7, \"AnimLayer::Base\", \"\" {\n\t}\n}\n");
}

class FbxSdkLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const auto structure : {FbxFileStructure::Binary, FbxFileStructure::Ascii})
        {
            const bool isBinary = structure == FbxFileStructure::Binary;
            const std::string path = (folder_ / (isBinary ? "binary.fbx" : "text.fbx")).string();
            ASSERT_TRUE(ExportFbxCameraSequence(testing::PoseRecords(5, 3), 25, path,
                                                FbxTargetConvention::Generic, false, structure));
            (isBinary ? binary_ : text_) = reader::ReadFile(path);
            if (!isBinary)
            {
                textFile_ = ReadWholeFile(path);
            }
        }
    }

    // The SDK file of the form, or nothing when the shared fixtures are absent.
    static std::optional<reader::Document> SdkFile(bool binary)
    {
        const std::filesystem::path path =
            std::filesystem::path(ZU_SHARED_FIXTURES_DIR) / "third-party" /
            (binary ? "maya_transform_animation_7500_binary.fbx" : "maya_transform_animation_7500_ascii.fbx");
        if (!std::filesystem::exists(path))
        {
            return std::nullopt;
        }
        return reader::ReadFile(path.string());
    }
    static constexpr const char* kNoSdkFiles =
        "shared fixtures folder absent (" ZU_SHARED_FIXTURES_DIR "/third-party): no SDK-written FBX files";

    static std::vector<std::string> Names(const std::vector<reader::Node>& nodes)
    {
        std::vector<std::string> names;
        for (const reader::Node& node : nodes)
        {
            names.push_back(node.name);
        }
        return names;
    }

    static const reader::Node* Template(const reader::Document& document, const std::string& className)
    {
        for (const reader::Node* type : document.Find("Definitions")->FindAll("ObjectType"))
        {
            for (const reader::Node* found : type->FindAll("PropertyTemplate"))
            {
                if (found->String(0) == className)
                {
                    return found->Find("Properties70");
                }
            }
        }
        return nullptr;
    }

    TemporaryFolder folder_{"fbx-sdk-layout"};
    reader::Document binary_;
    reader::Document text_;
    std::string textFile_;
};

TEST_F(FbxSdkLayout, TopLevelRecordsAreTheSdkFilesOwnInBothForms)
{
    for (const bool binary : {true, false})
    {
        const std::optional<reader::Document> sdk = SdkFile(binary);
        if (!sdk)
        {
            GTEST_SKIP() << kNoSdkFiles;
        }
        const reader::Document& ours = binary ? binary_ : text_;
        EXPECT_EQ(Names(ours.nodes), Names(sdk->nodes)) << (binary ? "binary" : "text");
        // The header extension as the SDK's, without its scene information (document URLs and the
        // originating application).
        std::vector<std::string> header = Names(sdk->Find("FBXHeaderExtension")->children);
        std::erase(header, "SceneInfo");
        EXPECT_EQ(Names(ours.Find("FBXHeaderExtension")->children), header) << (binary ? "binary" : "text");
    }
}

TEST_F(FbxSdkLayout, PropertyTemplatesAndGlobalSettingsCarryTheSdkValues)
{
    const std::optional<reader::Document> sdk = SdkFile(true);
    if (!sdk)
    {
        GTEST_SKIP() << kNoSdkFiles;
    }
    // In the binary form each value keeps its stored type, so types are compared too.
    for (const char* className : {"FbxNode", "FbxAnimStack", "FbxAnimLayer", "FbxAnimCurveNode"})
    {
        const reader::Node* ours = Template(binary_, className);
        const reader::Node* theirs = Template(*sdk, className);
        ASSERT_NE(ours, nullptr) << className;
        ASSERT_NE(theirs, nullptr) << className;
        ASSERT_EQ(ours->children.size(), theirs->children.size()) << className;
        for (size_t i = 0; i < ours->children.size(); ++i)
        {
            EXPECT_EQ(ours->children[i].properties, theirs->children[i].properties)
                << className << " entry " << i << " " << theirs->children[i].String(0);
        }
    }
    // The camera and null templates (not in the SDK file) are there for the classes written.
    EXPECT_NE(Template(binary_, "FbxCamera"), nullptr);
    EXPECT_EQ(Template(binary_, "FbxNull"), nullptr);

    std::vector<std::string> ours, theirs;
    for (const reader::Node& p : binary_.Find("GlobalSettings")->Find("Properties70")->children)
    {
        ours.push_back(p.String(0) + " " + p.String(1));
    }
    for (const reader::Node& p : sdk->Find("GlobalSettings")->Find("Properties70")->children)
    {
        theirs.push_back(p.String(0) + " " + p.String(1));
    }
    EXPECT_EQ(ours, theirs);
}

TEST_F(FbxSdkLayout, ModelAndCurveRecordsAsTheSdkWritesThem)
{
    const std::optional<reader::Document> sdk = SdkFile(true);
    if (!sdk)
    {
        GTEST_SKIP() << kNoSdkFiles;
    }
    const reader::Node& objects = *binary_.Find("Objects");
    const reader::Node& sdkObjects = *sdk->Find("Objects");
    EXPECT_EQ(Names(objects.Find("Model")->children), Names(sdkObjects.Find("Model")->children));
    EXPECT_EQ(Names(objects.Find("AnimationCurve")->children),
              Names(sdkObjects.Find("AnimationCurve")->children));
    EXPECT_EQ(objects.Find("AnimationCurve")->Find("KeyVer")->Integer(0),
              sdkObjects.Find("AnimationCurve")->Find("KeyVer")->Integer(0));
}

// Text: numbers follow a bare ",", strings ", "; the packed key weights are shown as the integer they
// are; animated properties are flagged "A+".
TEST_F(FbxSdkLayout, TextNumberListsAsInSdkFiles)
{
    const reader::Node* model = text_.Find("Objects")->Find("Model");
    ASSERT_NE(model, nullptr);
    const std::string modelId = std::to_string(model->Integer(0));
    const std::vector<std::string> expectedTexts = {
        "\t\tP: \"UpAxis\", \"int\", \"Integer\", \"\",1\n",
        "\t\tP: \"AmbientColor\", \"ColorRGB\", \"Color\", \"\",0,0,0\n",
        "\t\t\tP: \"Lcl Translation\", \"Lcl Translation\", \"\", \"A+\",",
        "\t\t\tP: \"Lcl Scaling\", \"Lcl Scaling\", \"\", \"A\",1,1,1\n",
        "\tC: \"OO\"," + modelId + ",0\n",
        "\tC: \"OP\",",
        "\t\tKeyVer: 4009\n",
        "\t\tKeyAttrDataFloat: *4 {\n\t\t\ta: 0,0,218434821,0\n\t\t} \n",
        "\t\tLocalTime: "};
    for (const std::string& expected : expectedTexts)
    {
        EXPECT_NE(textFile_.find(expected), std::string::npos) << expected;
    }
    for (const char* unexpected : {", 0", ", 1", ", -", "\nCreationTime:", "\nCreator:"})
    {
        EXPECT_EQ(textFile_.find(unexpected), std::string::npos) << unexpected;
    }
}

} // namespace
} // namespace zu::dlvo::exporter::fbx
