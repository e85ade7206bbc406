/*
 * Tests the EXR writing of distortion maps. Ramp maps whose pixel values are known in advance are
 * written into a temporary folder, read back, and checked for header fields, pixel values,
 * cropping and display window. Each refused call must report exactly one error record and leave
 * nothing on disk. The refused calls are frames beyond the map, short channel vectors, an unknown
 * coordinate space, an empty path, a path taken by a directory, and a write cut short by a
 * file-size limit.
 */
#include "optics/DistortionMapGenerator.h"

#include "OpticsTestSupport.h"

#include "io/packets/ZuDataStreamImage.h"
#include "zu/testing/Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace zu::optics::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Generator = DistortionMapGenerator;

// A w x h map whose pixel (x, y) holds (x / (w - 1), y / (h - 1)).
std::shared_ptr<ZuDataStreamDistortMap> MakeRampMap(uint32_t width, uint32_t height)
{
    // Pixel (x, y) holds (x / (w - 1), y / (h - 1)), so a 4 x 4 map has (2, 1) = (2/3, 1/3). Both
    // sizes must be above 1.
    std::shared_ptr<ZuDataStreamDistortMap> map(ZuDataStreamDistortMap::Create(2, 4),
                                                [](ZuDataStreamDistortMap* m)
                                                { ZuDataStreamDistortMap::Destroy(m); });
    map->SetSize(width, height);
    std::vector<float> values;
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            values.push_back(static_cast<float>(x) / static_cast<float>(width - 1));
            values.push_back(static_cast<float>(y) / static_cast<float>(height - 1));
        }
    }
    std::memcpy(map->GetImagePtr(), values.data(), values.size() * sizeof(float));
    return map;
}

class MapExrWriter : public ::testing::Test
{
protected:
    // Resolves a path inside this test's own temporary folder.
    std::filesystem::path File(const std::string& relative) const { return folder_.Path() / relative; }

    TemporaryFolder folder_;
    ErrorRecorder errors_;
};

TEST_F(MapExrWriter, WritesTwoFloatChannelsWithZipOverTheFrame)
{
    const auto map = MakeRampMap(6, 4);
    // The two parent folders do not exist yet; the write must still succeed.
    const auto path = File("new/deeper/map.exr");
    ASSERT_TRUE(Generator::WriteDistortionMapEXR(path.string(), *map, Generator::StMap, 6, 4));
    EXPECT_THAT(errors_.Records(), IsEmpty());

    const ExrImage image = ReadExr(path);
    EXPECT_THAT(image.channelNames, ElementsAre("G", "R"));
    EXPECT_THAT(image.channelTypes, ElementsAre(Imf::FLOAT, Imf::FLOAT));
    EXPECT_EQ(image.header.compression(), Imf::ZIP_COMPRESSION);
    EXPECT_EQ(image.header.lineOrder(), Imf::INCREASING_Y);
    EXPECT_EQ(image.header.pixelAspectRatio(), 1.0F);
    EXPECT_EQ(image.header.screenWindowCenter(), Imath::V2f(0.0F, 0.0F));
    EXPECT_EQ(image.header.screenWindowWidth(), 1.0F);
    EXPECT_EQ(image.header.dataWindow(), Imath::Box2i(Imath::V2i(0, 0), Imath::V2i(5, 3)));
    EXPECT_EQ(image.header.displayWindow(), image.header.dataWindow());

    std::vector<float> first;
    std::vector<float> second;
    // The file's channels must equal what GetPixelsFromDistortionPacket produces: red from the
    // first vector, green from the second.
    ASSERT_TRUE(Generator::GetPixelsFromDistortionPacket(*map, Generator::StMap, first, second));
    EXPECT_EQ(image.red, first);
    EXPECT_EQ(image.green, second);
    // Texture coordinates of the corner pixel centres, y flipped.
    EXPECT_EQ(image.Red(0, 0), 0.5F / 6.0F);
    EXPECT_EQ(image.Green(0, 0), (3.0F * 1.0F + 0.5F) / 4.0F);
    EXPECT_EQ(image.Red(5, 3), (5.0F * 1.0F + 0.5F) / 6.0F);
    EXPECT_EQ(image.Green(5, 3), 0.5F / 4.0F);
}

TEST_F(MapExrWriter, SmallerFrameCropsTheMapAndCentresTheDisplayWindow)
{
    const auto map = MakeRampMap(4, 4);
    const auto path = File("crop.exr");
    // Writes a 3 x 2 frame from a 4 x 4 map in Normalized space, so values are stored unconverted.
    ASSERT_TRUE(Generator::WriteDistortionMapEXR(path.string(), *map, Generator::Normalized, 3, 2));
    const ExrImage image = ReadExr(path);
    EXPECT_EQ(image.header.dataWindow(), Imath::Box2i(Imath::V2i(0, 0), Imath::V2i(2, 1)));
    // (3 - 4) / 2 truncates to 0, (2 - 4) / 2 is -1.
    EXPECT_EQ(image.header.displayWindow(), Imath::Box2i(Imath::V2i(0, -1), Imath::V2i(2, 2)));
    // The data come from the map's top-left 3 x 2 pixels: (2, 1) holds the ramp's own 2/3 and 1/3.
    EXPECT_EQ(image.Red(2, 1), 2.0F / 3.0F);
    EXPECT_EQ(image.Green(2, 1), 1.0F / 3.0F);
}

// Signed, so that a negative frame size can be passed.
struct RefusedFrame
{
    int32_t width;
    int32_t height;
};

class FrameRefusal : public MapExrWriter, public ::testing::WithParamInterface<RefusedFrame>
{
};

// Every refused frame gives the same single error, and the subfolder is never created, so the size
// check comes before any directory is made.
TEST_P(FrameRefusal, NeverReadsPastTheMap)
{
    const auto map = MakeRampMap(4, 4);
    const auto path = File("sub/refused.exr");
    EXPECT_FALSE(Generator::WriteDistortionMapEXR(path.string(), *map, Generator::StMap, GetParam().width,
                                                  GetParam().height));
    EXPECT_THAT(errors_.Records(), ElementsAre(ReportedRecord{-1, "Default", "frame size exceeds map size"}));
    EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
}

// Both sizes too large, width one too large, height one too large, zero width, and negative
// height.
INSTANTIATE_TEST_SUITE_P(Frames, FrameRefusal,
                         ::testing::Values(RefusedFrame{10, 10}, RefusedFrame{5, 4}, RefusedFrame{4, 5},
                                           RefusedFrame{0, 4}, RefusedFrame{4, -1}));

TEST_F(MapExrWriter, ShortChannelVectorsAreRefused)
{
    // A 4 x 3 frame needs 12 values per channel; 11 in either one is refused with the frame-size
    // error, while 12 in both succeeds.
    const std::vector<float> whole(12, 0.25F);
    const std::vector<float> shortOne(11, 0.25F);
    EXPECT_FALSE(Generator::WriteMapChannelsEXR(File("a.exr").string(), whole, shortOne, 4, 3));
    EXPECT_FALSE(Generator::WriteMapChannelsEXR(File("b.exr").string(), shortOne, whole, 4, 3));
    EXPECT_THAT(errors_.Records(), ElementsAre(ReportedRecord{-1, "Default", "frame size exceeds map size"},
                                               ReportedRecord{-1, "Default", "frame size exceeds map size"}));
    EXPECT_TRUE(Generator::WriteMapChannelsEXR(File("c.exr").string(), whole, whole, 4, 3));
    EXPECT_EQ(ReadExr(File("c.exr")).Green(3, 2), 0.25F);
}

TEST_F(MapExrWriter, UnknownSpaceNeverTouchesTheDisk)
{
    const auto map = MakeRampMap(4, 2);
    const auto path = File("space/two.exr");
    // An unknown space fails before any folder is made.
    EXPECT_FALSE(Generator::WriteDistortionMapEXR(path.string(), *map, Generator::CoordinateSpace(2), 4, 2));
    EXPECT_THAT(errors_.Records(), ElementsAre(ReportedRecord{-1, "Default", "not implemented"}));
    EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
}

TEST_F(MapExrWriter, EmptyPathIsRefusedByThePathCheck)
{
    const auto map = MakeRampMap(4, 2);
    EXPECT_FALSE(Generator::WriteDistortionMapEXR("", *map, Generator::StMap, 4, 2));
    // This refusal reports value 10 under FileSystem, unlike the -1 / Default records of the other
    // refusals.
    EXPECT_THAT(errors_.Records(), ElementsAre(ReportedRecord{10, "FileSystem", "path is empty"}));
}

TEST_F(MapExrWriter, FileThatCannotBeOpenedReportsOpenExrsText)
{
    const auto map = MakeRampMap(4, 2);
    const auto path = File("taken");
    // A directory sits at the target path, so opening it as a file fails; the message must name
    // the path.
    std::filesystem::create_directories(path);
    EXPECT_FALSE(Generator::WriteDistortionMapEXR(path.string(), *map, Generator::StMap, 4, 2));
    const auto records = errors_.Records();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].value, -1);
    EXPECT_EQ(records[0].category, "Default");
    EXPECT_THAT(records[0].message, ::testing::HasSubstr(path.string()));
}

// A file-size limit below the image stands in for a disk that fills up; the image is small enough to sit in
// the stream's buffer until OpenEXR is done, so its bytes only reach the disk once the writer has finished.
class FileSizeLimit
{
public:
    // Saves the current limit, ignores SIGXFSZ so that an oversized write fails with an error
    // instead of ending the process, then lowers only the soft limit.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the saved limit and the previous signal handler.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // Not copyable, so the saved state is put back only once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

TEST_F(MapExrWriter, AnImageCutShortByAFullDiskIsReportedAndNotPutInPlace)
{
    const auto map = MakeRampMap(16, 8);
    const auto path = File("cut.exr");
    {
        // 64 bytes is below the size of a 16 x 8 two-float image, so the final write must fail;
        // the limit is lifted at the closing brace.
        const FileSizeLimit limit(64);
        EXPECT_FALSE(Generator::WriteDistortionMapEXR(path.string(), *map, Generator::StMap, 16, 8));
    }
    // Neither the target nor any other file may be left in the folder. The message ends with the
    // system text for a file over the size limit.
    EXPECT_FALSE(std::filesystem::exists(path));
    const auto records = errors_.Records();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].value, -1);
    EXPECT_EQ(records[0].category, "Default");
    EXPECT_EQ(records[0].message, "Failed to write image file \"" + path.string() + "\". File too large.");
    EXPECT_THAT(zu::testing::FilesIn(folder_.Path()), IsEmpty());
}

} // namespace
} // namespace zu::optics::testing
