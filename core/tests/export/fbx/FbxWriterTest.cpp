/*
 * Drives the scene API, exporter and binary sink end to end. BuildScene makes a small animated
 * scene, Write exports it with a chosen writer and array compression, and the tests read the files
 * back through the node reader. They check the binary header and footer bytes, the record order
 * and values both forms share, and the writer registry. They also check that failed or abandoned
 * exports leave no file behind, and that the binary sink refuses offsets beyond its limit rather
 * than wrapping.
 */
#include "export/outputs/fbx/FbxBinarySink.h"
#include "export/outputs/fbx/FbxDocumentWriter.h"
#include "export/outputs/fbx/FbxExporter.h"
#include "export/outputs/fbx/FbxManager.h"
#include "export/outputs/fbx/FbxScene.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/fbx/FbxNode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace zu::dlvo::exporter::fbx
{
namespace
{

namespace reader = zu::testing::fbx;
using zu::testing::ReadWholeFile;
using zu::testing::TemporaryFolder;

// A camera node with two keys on X of its translation and a null below the root.
void BuildScene(FbxScene& scene)
{
    FbxCamera* camera = scene.CreateCamera("Cam");
    FbxNode* node = scene.CreateNode("Camera Node");
    node->SetNodeAttribute(camera);
    node->lclTranslation = {1.5, -2.0, 3.25};
    scene.GetRootNode()->AddChild(node);
    FbxNode* marker = scene.CreateNode("Marker");
    // The null gets an empty name, which is why its attribute is expected as just the separator
    // and class name.
    marker->SetNodeAttribute(scene.CreateNull(""));
    scene.GetRootNode()->AddChild(marker);
    scene.GetGlobalSettings().timeMode = TimeMode::Pal;

    AnimStack* stack = scene.CreateAnimStack("Take 1");
    AnimLayer* layer = scene.CreateAnimLayer(*stack, "Layer");
    AnimCurveNode* t = scene.GetCurveNode(*layer, *node, "Lcl Translation");
    AnimCurve* x = scene.GetCurve(*t, "X");
    // Forty keys, frames 0 to 39 at 25 fps, each valued at half its frame: the last key is 19.5 at
    // frame 39, matching the TimeSpanStop that ExpectSceneContent expects.
    for (int frame = 0; frame < 40; ++frame)
    {
        FbxTime time;
        time.SetFramePrecise(frame, TimeMode::Pal);
        x->KeySet(x->KeyAdd(time), time, 0.5 * frame, Interpolation::Linear, TangentMode::Auto);
    }
}

// Writer 0 is the binary form and 1 the text form, as the registry test shows. EXPECT rather than
// ASSERT lets a failed export still return the path, so the caller's read fails visibly instead of
// the helper returning early.
std::string Write(const TemporaryFolder& folder, const std::string& name, int writer, bool compress)
{
    auto manager = FbxManager::Create();
    FbxScene scene("Scene");
    BuildScene(scene);
    FbxIOSettings settings("IOSRoot");
    settings.SetBoolProp(FbxIOSettings::kCompressArrays, compress);
    FbxExporter exporter(*manager);
    const std::string path = (folder / name).string();
    EXPECT_TRUE(exporter.Initialize(path, writer, &settings));
    EXPECT_TRUE(exporter.Export(scene)) << exporter.GetStatus();
    return path;
}

std::vector<uint8_t> Bytes(const std::string& path)
{
    const std::string content = ReadWholeFile(path);
    return std::vector<uint8_t>(content.begin(), content.end());
}

TEST(FbxBinaryWriter, HeaderAndFooterBytes)
{
    TemporaryFolder folder("fbx-layer");
    // Plain binary write; its first 27 bytes must be the fixed file header.
    const std::vector<uint8_t> bytes = Bytes(Write(folder, "scene.fbx", 0, false));
    const std::vector<uint8_t> header = {'K', 'a', 'y', 'd',  'a', 'r',  'a',  ' ', 'F',
                                         'B', 'X', ' ', 'B',  'i', 'n',  'a',  'r', 'y',
                                         ' ', ' ', 0,   0x1a, 0,   0xe8, 0x1c, 0,   0};
    ASSERT_GT(bytes.size(), header.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 27), header);

    const reader::Document document = reader::ReadBinary(bytes);
    EXPECT_EQ(document.version, 7400u);
    const size_t footer = document.footerOffset;
    const std::vector<uint8_t> footerId = {0xfa, 0xbc, 0xab, 0x09, 0xd0, 0xc8, 0xd4, 0x66,
                                           0xb1, 0x76, 0xfb, 0x83, 0x1c, 0xf7, 0x26, 0x7e};
    const std::vector<uint8_t> magic = {0xf8, 0x5a, 0x8c, 0x6a, 0xde, 0xf5, 0xd9, 0x7e,
                                        0xec, 0xe9, 0x0c, 0xe3, 0x75, 0x8f, 0x29, 0x0b};
    ASSERT_LE(footer + 16, bytes.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + footer, bytes.begin() + footer + 16), footerId);
    // Four zeros, then zeros up to the next 16-byte boundary (a whole 16 when already aligned).
    const size_t afterId = footer + 20;
    // Padding brings afterId up to the next multiple of 16: afterId 100 gives 100 % 16 = 4 and 12
    // bytes of padding, putting the version at 112. afterId 96 gives a full 16, putting the
    // version at 112 too.
    const size_t padding = 16 - afterId % 16;
    const size_t version = afterId + padding;
    // After the padding come 4 version bytes, 120 zeros and the 16-byte closing block, so the file
    // must end exactly there.
    ASSERT_EQ(bytes.size(), version + 4 + 120 + 16);
    // Covers the four zeros after the identity and the padding together.
    for (size_t i = footer + 16; i < version; ++i)
    {
        EXPECT_EQ(bytes[i], 0) << "padding byte " << i;
    }
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + version, bytes.begin() + version + 4),
              (std::vector<uint8_t>{0xe8, 0x1c, 0, 0}));
    for (size_t i = version + 4; i < version + 124; ++i)
    {
        EXPECT_EQ(bytes[i], 0);
    }
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 16, bytes.end()), magic);
    // The fixed identity.
    const reader::Node* fileId = document.Find("FileId");
    ASSERT_NE(fileId, nullptr);
    // FileId's first property must be stored as a raw byte array; std::get throws if the variant
    // holds another type.
    EXPECT_EQ(std::get<reader::Bytes>(fileId->properties.at(0)).bytes,
              (std::vector<uint8_t>{0x28, 0xb3, 0x2a, 0xeb, 0xb6, 0x24, 0xcc, 0xc2, 0xbf, 0xc8, 0xb0, 0x2a,
                                    0xa9, 0x2b, 0xfc, 0xf1}));
    // The creation time is a fixed string, not the clock at export.
    EXPECT_EQ(document.Find("CreationTime")->String(0), "1970-01-01 10:00:00:000");
}

// What both forms must say of the scene, read back through the node reader.
void ExpectSceneContent(const reader::Document& document, const std::string& modelName,
                        const std::string& nullName)
{
    std::vector<std::string> topLevel;
    for (const reader::Node& node : document.nodes)
    {
        topLevel.push_back(node.name);
    }
    // The text form keeps the creation time and creator inside the header extension only.
    const std::vector<std::string> expectedOrder =
        document.binary
            ? std::vector<std::string>{"FBXHeaderExtension",
                                       "FileId",
                                       "CreationTime",
                                       "Creator",
                                       "GlobalSettings",
                                       "Documents",
                                       "References",
                                       "Definitions",
                                       "Objects",
                                       "Connections",
                                       "Takes"}
            : std::vector<std::string>{"FBXHeaderExtension", "GlobalSettings", "Documents",   "References",
                                       "Definitions",        "Objects",        "Connections", "Takes"};
    // Order matters: the binary form adds FileId, CreationTime and Creator between the header
    // extension and GlobalSettings.
    EXPECT_EQ(topLevel, expectedOrder);

    const reader::Node* header = document.Find("FBXHeaderExtension");
    EXPECT_EQ(header->Find("FBXHeaderVersion")->Integer(0), 1003);
    EXPECT_EQ(header->Find("FBXVersion")->Integer(0), 7400);

    const reader::Node* settings = document.Find("GlobalSettings");
    // The value of a P entry follows its name, type, label and flags, so it is property 4, and
    // vector components are properties 4 to 6.
    EXPECT_EQ(reader::Document::FindProperty(*settings, "TimeMode")->Integer(4), 10);
    EXPECT_EQ(reader::Document::FindProperty(*settings, "UpAxis")->Integer(4), 1);
    // The last key sits at frame 39 of 25 fps, so the span stops at 39 × kTicksPerSecond / 25.
    EXPECT_EQ(reader::Document::FindProperty(*settings, "TimeSpanStop")->Integer(4),
              39 * kTicksPerSecond / 25);

    const reader::Node* objects = document.Find("Objects");
    const auto models = objects->FindAll("Model");
    ASSERT_EQ(models.size(), 2u);
    // Property 1 is the name in the form's own encoding and property 2 the kind; the camera model
    // must come first.
    EXPECT_EQ(models[0]->String(1), modelName);
    EXPECT_EQ(models[0]->String(2), "Camera");
    EXPECT_EQ(models[1]->String(2), "Null");
    const reader::Node* translation = reader::Document::FindProperty(*models[0], "Lcl Translation");
    EXPECT_EQ(translation->Number(4), 1.5);
    EXPECT_EQ(translation->Number(5), -2.0);
    EXPECT_EQ(translation->Number(6), 3.25);
    const auto attributes = objects->FindAll("NodeAttribute");
    ASSERT_EQ(attributes.size(), 2u);
    // attributes[1] is the null's attribute, whose name is empty.
    EXPECT_EQ(attributes[1]->String(1), nullName);

    const reader::Node* curve = objects->Find("AnimationCurve");
    ASSERT_NE(curve, nullptr);
    const std::vector<int64_t> times = curve->Find("KeyTime")->Integers(0);
    const std::vector<double> values = curve->Find("KeyValueFloat")->Numbers(0);
    ASSERT_EQ(times.size(), 40u);
    ASSERT_EQ(values.size(), 40u);
    // Key 2 is frame 2 at 25 fps, so 2 × kTicksPerSecond / 25; value 39 is 0.5 × 39 = 19.5.
    EXPECT_EQ(times[2], 2 * kTicksPerSecond / 25);
    EXPECT_EQ(values[39], 19.5);

    // Every connection names objects that exist (or the root, 0).
    std::set<int64_t> ids = {0};
    // An object's id is its property 0; id 0 stands for the root, which has no record, so it is
    // seeded into the set.
    for (const reader::Node& object : objects->children)
    {
        ids.insert(object.Integer(0));
    }
    const auto connections = document.Find("Connections")->FindAll("C");
    EXPECT_EQ(connections.size(), 2u + 2u + 1u + 2u + 1u); // models, attributes, layer, curve node, curve
    for (const reader::Node* connection : connections)
    {
        // Properties 1 and 2 of a C record are the two ends of the link.
        EXPECT_TRUE(ids.contains(connection->Integer(1)));
        EXPECT_TRUE(ids.contains(connection->Integer(2)));
    }
}

TEST(FbxWriters, BinaryAndAsciiRoundTripThroughTheNodeReader)
{
    TemporaryFolder folder("fbx-layer");
    // Binary names are the name, the two bytes \0\x01, then the class; the text form writes
    // Class::Name instead, as the last call expects.
    const std::string nameSeparator("\0\x01", 2);
    ExpectSceneContent(reader::ReadFile(Write(folder, "plain.fbx", 0, false)),
                       "Camera Node" + nameSeparator + "Model", nameSeparator + "NodeAttribute");
    ExpectSceneContent(reader::ReadFile(Write(folder, "packed.fbx", 0, true)),
                       "Camera Node" + nameSeparator + "Model", nameSeparator + "NodeAttribute");
    const std::string ascii = Write(folder, "text.fbx", 1, false);
    // rfind from position 0 can only match at the start, so this checks that the text file begins
    // with the version comment.
    EXPECT_EQ(ReadWholeFile(ascii).rfind("; FBX 7.4.0 project file\n", 0), 0u);
    ExpectSceneContent(reader::ReadFile(ascii), "Model::Camera Node", "NodeAttribute::");
}

TEST(FbxWriters, CompressionShrinksLongArrays)
{
    TemporaryFolder folder("fbx-layer");
    const auto plain = std::filesystem::file_size(Write(folder, "plain.fbx", 0, false));
    const auto packed = std::filesystem::file_size(Write(folder, "packed.fbx", 0, true));
    // Only the compression setting differs between the two files, so the size drop comes from it.
    EXPECT_LT(packed, plain);
}

TEST(FbxRegistry, StandardWriters)
{
    const FbxIOPluginRegistry registry = FbxIOPluginRegistry::Standard();
    ASSERT_EQ(registry.GetWriterFormatCount(), 2);
    EXPECT_EQ(registry.GetWriterFormatDescription(0), "FBX binary (*.fbx)");
    EXPECT_EQ(registry.GetWriterFormatDescription(1), "FBX ascii (*.fbx)");
    EXPECT_EQ(registry.GetNativeWriterFormat(), 0);
    EXPECT_TRUE(registry.WriterIsFBX(1));
    // Index 2 is past the two writers: it is not FBX, and its description is empty rather than a
    // failure.
    EXPECT_FALSE(registry.WriterIsFBX(2));
    EXPECT_EQ(registry.GetWriterFormatDescription(2), "");
}

TEST(FbxExporterFailures, NoPartialFileAndEarlierFileKept)
{
    TemporaryFolder folder("fbx-layer");
    auto manager = FbxManager::Create();
    FbxScene scene("Scene");
    BuildScene(scene);

    // A folder that does not exist: nothing can be created.
    FbxExporter missing(*manager);
    // Export after a failed Initialize must also fail.
    EXPECT_FALSE(missing.Initialize((folder / "no-such-folder" / "a.fbx").string(), 0, nullptr));
    EXPECT_FALSE(missing.Export(scene));
    // An unknown writer.
    FbxExporter unknown(*manager);
    // Writer 7 is not in the registry, so Initialize refuses it.
    EXPECT_FALSE(unknown.Initialize((folder / "b.fbx").string(), 7, nullptr));

    // The rename onto a non-empty folder fails: the export fails, the folder is untouched and no
    // temporary file is left.
    const std::string occupied = folder.WriteFile("occupied.fbx/keep.txt", "earlier");
    FbxExporter blocked(*manager);
    // Initialize succeeds because the target's parent exists; the failure shows only at Export.
    ASSERT_TRUE(blocked.Initialize((folder / "occupied.fbx").string(), 0, nullptr));
    EXPECT_FALSE(blocked.Export(scene));
    EXPECT_EQ(ReadWholeFile(occupied), "earlier");
    std::vector<std::string> names;
    // Only the top level is listed: the blocked export must leave no temporary file beside the
    // folder, and the missing and unknown exporters must have left nothing either.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"occupied.fbx"});
}

TEST(FbxExporterFailures, AbandonedExportLeavesNothing)
{
    TemporaryFolder folder("fbx-layer");
    auto manager = FbxManager::Create();
    {
        FbxExporter exporter(*manager);
        // Initialize succeeds, then the exporter is destroyed without Export; whatever Initialize
        // set up must go with it.
        ASSERT_TRUE(exporter.Initialize((folder / "never.fbx").string(), 0, nullptr));
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

} // namespace
} // namespace zu::dlvo::exporter::fbx

namespace zu::dlvo::exporter::fbx
{
namespace
{

TEST(FbxBinaryWriter, OffsetsPastTheLimitFailInsteadOfWrapping)
{
    FbxScene scene("Scene");
    BuildScene(scene);
    std::ostringstream whole;
    FbxBinarySink unlimited(whole, false);
    // A first write with no limit gives the document size.
    FbxDocumentWriter(scene, unlimited).Write();
    const uint64_t size = whole.str().size();

    // The same document against a limit just below its last offset, and at it.
    std::ostringstream cut;
    // The third argument is the offset limit: one below the size must throw FbxWriteError rather
    // than write offsets that wrap.
    FbxBinarySink limited(cut, false, size - 1);
    EXPECT_THROW(FbxDocumentWriter(scene, limited).Write(), FbxWriteError);
    std::ostringstream exact;
    // A limit equal to the size is enough and leaves every byte of the output as the unlimited
    // write made it.
    FbxBinarySink enough(exact, false, size);
    EXPECT_NO_THROW(FbxDocumentWriter(scene, enough).Write());
    EXPECT_EQ(exact.str(), whole.str());
}

} // namespace
} // namespace zu::dlvo::exporter::fbx
