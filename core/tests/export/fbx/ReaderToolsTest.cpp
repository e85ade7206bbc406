/*
 * Exports camera sequences and a point cloud across several rates, target conventions, compression
 * settings and both forms, then hands them to Blender, assimp and three.js under node. It checks
 * that each reader sees the nodes and animation expected. SetUp writes every file once into a
 * temporary folder and builds, per file, a JSON entry for the Blender script and an expectation
 * for three.js. Each test skips when its program is not found. RunCommand and the JSON helpers
 * turn poses into the text those scripts compare against.
 */
#include "FbxTestSupport.h"
#include "export/outputs/fbx/FbxConventions.h"
#include "export/outputs/fbx/FbxExporter.h"
#include "export/outputs/fbx/FbxSdkHandler.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/fbx/FbxExternalReaders.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <sstream>
#include <sys/wait.h>

namespace zu::dlvo::exporter::fbx
{
namespace
{

using fbx::FbxAMatrix;
using zu::testing::TemporaryFolder;

struct CommandResult
{
    // Stays -1 when popen fails or the process does not exit normally, for example when a signal
    // kills it.
    int exitCode = -1;
    std::string output;
};

CommandResult RunCommand(const std::string& command)
{
    CommandResult result;
    // stderr is redirected into the pipe, so output holds both streams.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
    {
        return result;
    }
    std::array<char, 4096> chunk;
    // Reads until fread returns 0, at end of output or on error.
    while (size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe))
    {
        result.output.append(chunk.data(), read);
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Single quotes keep the shell from splitting or expanding a path with spaces.
std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

// Blender is Z up: a Y-up vector (x, y, z) is (x, -z, y) there.
std::array<double, 3> ToZUp(double x, double y, double z)
{
    // For example, Y-up (1, 2, 3) becomes (1, -3, 2).
    return {x, -z, y};
}

std::string Json(const std::array<double, 3>& v)
{
    std::ostringstream text;
    // 17 significant digits let every double print back to the same value.
    text.precision(17);
    text << '[' << v[0] << ',' << v[1] << ',' << v[2] << ']';
    return text.str();
}

// Per key what Blender must show: the USD camera (Generic), or the node transform of the Nuke axes
// (rows (1,0,0),(0,c,-s),(0,s,c)) taken from the recorded camera directly. Positions in metres: the
// files are in centimetres and Blender imports them as metres.
std::string CameraKeysJson(const std::vector<FbxCameraRecord>& records, FbxTargetConvention target,
                           double exactRate)
{
    std::ostringstream text;
    text.precision(17);
    text << '[';
    for (size_t i = 0; i < records.size(); ++i)
    {
        const auto& camera = records[i].camera;
        std::array<double, 3> position, forward, up;
        if (target == FbxTargetConvention::Generic)
        {
            // Generic: row 3 of the USD transform is the position, row 2 negated is the forward
            // direction (the camera looks along -Z) and row 1 is up.
            const FbxAMatrix usd = testing::UsdCameraTransform(camera);
            position = ToZUp(usd(3, 0), usd(3, 1), usd(3, 2));
            forward = ToZUp(-usd(2, 0), -usd(2, 1), -usd(2, 2));
            up = ToZUp(usd(1, 0), usd(1, 1), usd(1, 2));
        }
        else
        {
            FbxAMatrix a;
            for (int r = 0; r < 3; ++r)
            {
                for (int c = 0; c < 3; ++c)
                {
                    a(r, c) = camera.transform.rotation[r][c];
                }
                a(3, r) = camera.transform.translation[r];
            }
            const double c = std::cos(std::numbers::pi);
            const double s = std::sin(std::numbers::pi);
            // Nuke: the recorded pose times the half turn about X, inverted, is the node
            // transform; its row 0 gives forward and row 1 gives up.
            const FbxAMatrix node =
                (a * FbxAMatrix(FbxAMatrix::Rows{{{1, 0, 0, 0}, {0, c, -s, 0}, {0, s, c, 0}, {0, 0, 0, 1}}}))
                    .Inverse();
            // Divided by 100 to turn the file's centimetres into Blender's metres.
            position = ToZUp(node(3, 0) / 100, node(3, 1) / 100, node(3, 2) / 100);
            forward = ToZUp(node(0, 0), node(0, 1), node(0, 2));
            up = ToZUp(node(1, 0), node(1, 1), node(1, 2));
        }
        // Key time in seconds is the label over the exact rate, e.g. label 100 at 24000/1001 fps
        // is 100 × 1001 / 24000 ≈ 4.1708 s.
        text << (i ? "," : "") << "{\"seconds\":" << records[i].timeCode / exactRate
             << ",\"lens\":" << testing::FocalLengthOf(camera) << ",\"position\":" << Json(position)
             << ",\"forward\":" << Json(forward) << ",\"up\":" << Json(up) << '}';
    }
    text << ']';
    return text.str();
}

class FbxReaderTools : public ::testing::Test
{
protected:
    // One exported camera file: the rate passed to the exporter, the frame rate Blender must
    // report, the first record label and whether arrays are compressed.
    struct CameraFile
    {
        std::string name;
        FbxTargetConvention target;
        double rate;
        double blenderFps;
        uint64_t firstLabel;
        bool compressed;
    };

    void SetUp() override
    {
        // The last six rows cover rates without a whole-rate mode of their own. For 24.5, NaN, the
        // largest double and -25, Blender must show 24 fps; for 29.97 and 59.94 it must show the
        // exact NTSC fractions.
        const CameraFile cameraFiles[] = {
            {"generic-25.fbx", FbxTargetConvention::Generic, 25, 25, 0, false},
            {"nuke-25.fbx", FbxTargetConvention::Nuke, 25, 25, 0, false},
            {"generic-23976.fbx", FbxTargetConvention::Generic, 23.976, 24000.0 / 1001, 100, false},
            {"nuke-12-custom.fbx", FbxTargetConvention::Nuke, 12, 12, 3, false},
            {"generic-compressed.fbx", FbxTargetConvention::Generic, 50, 50, 0, true},
            // The rate table: the file's rate is what Blender must show, keys timed at it.
            {"generic-2997.fbx", FbxTargetConvention::Generic, 29.97, 30000.0 / 1001, 7, false},
            {"nuke-245.fbx", FbxTargetConvention::Nuke, 24.5, 24, 0, false},
            {"generic-nan.fbx", FbxTargetConvention::Generic, std::nan(""), 24, 0, false},
            {"nuke-unset.fbx", FbxTargetConvention::Nuke, std::numeric_limits<double>::max(), 24, 0, false},
            {"generic-negative.fbx", FbxTargetConvention::Generic, -25, 24, 0, false},
            {"nuke-5994.fbx", FbxTargetConvention::Nuke, 59.94, 60000.0 / 1001, 2, false},
        };
        for (const CameraFile& file : cameraFiles)
        {
            // Every file uses seed 40, so all eleven carry the same poses and differ only in rate,
            // labels, convention and compression.
            const auto records = testing::PoseRecords(12, 40, file.firstLabel);
            const std::string path = (folder_ / file.name).string();
            if (file.compressed)
            {
                // Compressed files go through WriteCompressed, which builds the scene with
                // FbxSdkHandler and exports with kCompressArrays set.
                WriteCompressed(records, file.rate, path, file.target);
            }
            else
            {
                ASSERT_TRUE(ExportFbxCameraSequence(records, file.rate, path, file.target, false,
                                                    FbxFileStructure::Binary));
            }
            binaryFiles_.push_back(path);
            threeJsFiles_.push_back({path, 12, GenericPositions(records, file.target), std::nullopt});
            std::ostringstream entry;
            entry.precision(17);
            // Keys are timed at blenderFps, not file.rate, because that is the rate Blender must
            // show.
            entry << "{\"file\":\"" << path << "\",\"fps\":" << file.blenderFps
                  << ",\"keys\":" << CameraKeysJson(records, file.target, file.blenderFps) << '}';
            entries_.push_back(entry.str());
        }
        // Text files go to assimp and three.js only; they get no Blender entry.
        for (const FbxTargetConvention target : {FbxTargetConvention::Generic, FbxTargetConvention::Nuke})
        {
            const std::string path = (folder_ / (TargetConventionName(target) + "-ascii.fbx")).string();
            const auto records = testing::PoseRecords(6, 9);
            ASSERT_TRUE(ExportFbxCameraSequence(records, 25, path, target, false, FbxFileStructure::Ascii));
            asciiFiles_.push_back(path);
            threeJsFiles_.push_back({path, 6, GenericPositions(records, target), std::nullopt});
        }

        const std::vector<utility::geometry::PointCloudPoint> points = {
            {1, 0, 150, -200, 25}, {2, 0, 10, 20, 30}, {3, 0, -100, 0, 1}};
        const std::string cloud = (folder_ / "cloud.fbx").string();
        ASSERT_TRUE(ExportFbxPointCloud(points, cloud, false, FbxFileStructure::Binary));
        binaryFiles_.push_back(cloud);
        threeJsFiles_.push_back({cloud, 0, {}, 4});
        std::ostringstream entry;
        // Blender must see four empties: the cloud's own node at the origin first, then one per
        // point in metres and Z up, so (150, -200, 25) becomes (1.5, -0.25, -2).
        entry << "{\"file\":\"" << cloud << "\",\"empties\":4,\"positions\":[[0,0,0]";
        for (const utility::geometry::PointCloudPoint& p : points)
        {
            entry << ',' << Json(ToZUp(p.x / 100, p.y / 100, p.z / 100));
        }
        entry << "]}";
        entries_.push_back(entry.str());
    }

    // Where a Generic file puts the camera at each key: the USD camera's position, in centimetres. None
    // for the Nuke axes.
    static std::vector<std::array<double, 3>> GenericPositions(const std::vector<FbxCameraRecord>& records,
                                                               FbxTargetConvention target)
    {
        std::vector<std::array<double, 3>> positions;
        if (target != FbxTargetConvention::Generic)
        {
            return positions;
        }
        for (const FbxCameraRecord& record : records)
        {
            const FbxAMatrix usd = testing::UsdCameraTransform(record.camera);
            // The USD position is in metres; times 100 gives the centimetres the file holds.
            positions.push_back({100 * usd(3, 0), 100 * usd(3, 1), 100 * usd(3, 2)});
        }
        return positions;
    }

    static void WriteCompressed(const std::vector<FbxCameraRecord>& records, double rate,
                                const std::string& path, FbxTargetConvention target)
    {
        auto handler = FbxSdkHandler::Create();
        // ASSERT in this void helper returns only from the helper, so SetUp still records the path
        // after a failure here.
        ASSERT_TRUE(handler->InitCameraSettings(records.front().camera, rate, target));
        handler->AnimateCamera(records);
        auto manager = fbx::FbxManager::Create();
        fbx::FbxIOSettings settings("IOSRoot");
        settings.SetBoolProp(fbx::FbxIOSettings::kCompressArrays, true);
        fbx::FbxExporter exporter(*manager);
        ASSERT_TRUE(exporter.Initialize(path, 0, &settings));
        ASSERT_TRUE(exporter.Export(handler->Scene()));
    }

    TemporaryFolder folder_{"fbx-readers"};
    std::vector<std::string> binaryFiles_;
    std::vector<std::string> asciiFiles_;
    std::vector<std::string> entries_;
    std::vector<zu::testing::fbx::ThreeJsExpectation> threeJsFiles_;
};

TEST_F(FbxReaderTools, BlenderImportsEveryBinaryFileWithItsAnimation)
{
    const std::string blender = testing::FindProgram("blender");
    if (blender.empty())
    {
        GTEST_SKIP() << "blender is not installed (scripts/deps/test-fbx-readers.sh installs it)";
    }
    std::string json = "{\"files\":[";
    for (size_t i = 0; i < entries_.size(); ++i)
    {
        json += (i ? "," : "") + entries_[i];
    }
    json += "]}";
    const std::string expectations = folder_.WriteFile("expectations.json", json);
    // One launch checks every file.
    const CommandResult result =
        RunCommand(Quoted(blender) + " -b --factory-startup --python-exit-code 1 -P " +
                   Quoted(ZU_FBX_BLENDER_SCRIPT) + " -- " + Quoted(expectations));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    for (const std::string& file : binaryFiles_)
    {
        // Each binary file must have its own checked line in the output, not merely a zero exit
        // code.
        EXPECT_NE(result.output.find("checked " + file), std::string::npos) << file << "\n" << result.output;
    }
}

// The camera's node and its animation: one clip, a key per record on every position, rotation and scaling
// channel, and nothing the FBX parser complains of (an object record without its scope made assimp drop
// the animation: "expected compound scope").
TEST_F(FbxReaderTools, AssimpReadsEveryBinaryAndTextFileWithItsAnimation)
{
    const std::string assimp = testing::FindProgram("assimp");
    if (assimp.empty())
    {
        GTEST_SKIP() << "assimp is not installed (scripts/deps/test-fbx-readers.sh installs assimp-utils)";
    }
    std::vector<std::string> files = binaryFiles_;
    files.insert(files.end(), asciiFiles_.begin(), asciiFiles_.end());
    for (const std::string& file : files)
    {
        const auto reading = zu::testing::fbx::ReadByAssimp(assimp, file, folder_.Path());
        const std::string& log = reading.output;
        EXPECT_EQ(reading.exitCode, 0) << file << "\n" << log;
        EXPECT_TRUE(reading.complaints.empty()) << file << "\n" << log;
        const bool cloud = file.ends_with("cloud.fbx");
        // The root, then the camera node, or the point-cloud node and its three points.
        EXPECT_EQ(reading.nodes, cloud ? 5 : 2) << file << "\n" << log;
        EXPECT_EQ(reading.cameras, cloud ? 0 : 1) << file << "\n" << log;
        EXPECT_EQ(reading.animations, cloud ? 0 : 1) << file << "\n" << log;
        // Text files hold six records and binary ones twelve.
        const int frames = file.ends_with("-ascii.fbx") ? 6 : 12;
        // A camera file has three key counts, one each for position, rotation and scaling, and the
        // cloud has none.
        EXPECT_EQ(reading.keyCounts, cloud ? std::vector<int>{} : std::vector<int>(3, frames)) << file << "\n"
                                                                                               << log;
    }
}

// three.js FBXLoader under node: every camera file gives a clip with a key per record on position and
// rotation, no NaN (it read "0, 1" as 0 and NaN), the Generic positions those of the USD camera; the
// point cloud its node and three points.
TEST_F(FbxReaderTools, ThreeJsReadsEveryBinaryAndTextFileWithItsAnimation)
{
    const std::string node = testing::FindProgram("node");
    // ThreeJsInstalled receives the path even when FindProgram found nothing, and decides the skip
    // itself.
    if (!zu::testing::fbx::ThreeJsInstalled(node, ZU_FBX_THREEJS_SCRIPT))
    {
        GTEST_SKIP() << "node or three.js is not installed (scripts/deps/test-fbx-readers.sh installs them)";
    }
    // All files go to one node run; each must then appear as checked in its output.
    const auto run =
        zu::testing::fbx::ReadByThreeJs(node, ZU_FBX_THREEJS_SCRIPT, threeJsFiles_, folder_.Path());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    for (const auto& file : threeJsFiles_)
    {
        EXPECT_NE(run.out.find("checked " + file.file.string()), std::string::npos) << file.file << "\n"
                                                                                    << run.out << run.err;
    }
}

} // namespace
} // namespace zu::dlvo::exporter::fbx
