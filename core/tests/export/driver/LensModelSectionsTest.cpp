// The JSON track builds a lens section only when a frame's model inputs differ from the last kept ones.
// Whatever the order of frames, every section must read exactly as one built for its frame alone.
#include "export/outputs/json/LensModelSections.h"
#include "JsonTestCameras.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::json
{
namespace
{

using utility::geometry::Camera;

std::string Text(const std::optional<LensModelSection>& section)
{
    std::ostringstream stream;
    zu::json::JsonStreamWriter writer(stream);
    WriteLensModelSection(writer, section);
    return stream.str();
}

std::string TextBuiltAlone(const Camera& camera)
{
    std::ostringstream stream;
    zu::json::JsonStreamWriter writer(stream);
    WriteLensModel(writer, camera);
    return stream.str();
}

struct Frames
{
    Camera lens = testing::MakeFovCamera();
    Camera moved = lens;
    Camera otherK1 = lens;
    Camera negativeZero = lens;
    Camera otherSensor = lens;
    Camera otherZoom = lens;
    Camera unknownModel = lens;

    Frames()
    {
        moved.transform.translation[0] = 9.0;
        moved.modelParams.transform = moved.transform;
        otherK1.modelParams.parameters[4] = 0.125;
        // Equal as numbers, not as bits: the section is built again.
        negativeZero.modelParams.parameters[5] = -0.0;
        otherSensor.optical.sensorSizeInMM[0] = 24.0;
        otherZoom.modelParams.lensValues[1] = 0.5;
        unknownModel.modelParams.distortionType = 99;
    }
};

TEST(LensModelSections, EverySectionReadsAsOneBuiltForItsFrameAlone)
{
    const Frames f;
    const std::vector<Camera> track = {f.lens,         f.lens, f.moved,       f.otherK1,   f.lens,
                                       f.negativeZero, f.lens, f.otherSensor, f.otherZoom, f.unknownModel,
                                       f.unknownModel, f.lens, f.lens};
    LensModelSections sections;
    for (std::size_t i = 0; i < track.size(); ++i)
    {
        EXPECT_EQ(Text(sections.For(track[i])), TextBuiltAlone(track[i])) << "frame " << i;
    }
    // The cases differ where they should: a changed input is no kept section read again.
    EXPECT_NE(TextBuiltAlone(f.otherK1), TextBuiltAlone(f.lens));
    EXPECT_NE(TextBuiltAlone(f.otherSensor), TextBuiltAlone(f.lens));
    EXPECT_EQ(TextBuiltAlone(f.unknownModel), "\"unknown\"");
}

TEST(LensModelSections, AFrameWithoutAModelLogsEachTime)
{
    const Frames f;
    const zu::testing::LogCapture oneFrame;
    static_cast<void>(TextBuiltAlone(f.unknownModel));
    const std::size_t linesPerFrame = oneFrame.Records().size();
    ASSERT_GT(linesPerFrame, 0u);

    const zu::testing::LogCapture log;
    LensModelSections sections;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(sections.For(f.unknownModel).has_value());
    }
    EXPECT_EQ(log.Records().size(), 3 * linesPerFrame);
}

// The track of the first test, many times over, as records: long enough to be built ahead in several
// batches, with runs of a still lens across their bounds.
std::vector<CameraJsonRecord> LongTrack(const Frames& f)
{
    const std::vector<Camera> pattern = {f.lens,         f.lens, f.moved,       f.otherK1,   f.lens,
                                         f.negativeZero, f.lens, f.otherSensor, f.otherZoom, f.unknownModel,
                                         f.unknownModel, f.lens, f.lens};
    std::vector<CameraJsonRecord> records;
    for (int round = 0; round < 100; ++round)
    {
        for (std::size_t i = 0; i < pattern.size(); ++i)
        {
            CameraJsonRecord record;
            record.camera = pattern[i];
            // A moving lens in most rounds, a still one in the others.
            if (round % 3 != 0)
            {
                record.camera.modelParams.parameters[4] += 0.001 * static_cast<double>(round);
            }
            records.push_back(record);
        }
    }
    return records;
}

// What the writer sees of the sections and the log: the text of every section, and every log line in
// the order it reached the writing thread.
struct Written
{
    std::vector<std::string> texts;
    std::vector<std::string> lines;
};

Written WriteAll(const std::vector<CameraJsonRecord>& records, LensModelSections& sections)
{
    const zu::testing::LogCapture log;
    Written written;
    for (const CameraJsonRecord& record : records)
    {
        written.texts.push_back(Text(sections.For(record.camera)));
    }
    written.lines = log.Lines();
    return written;
}

TEST(LensModelSections, SectionsBuiltAheadAreThoseBuiltOneAfterTheOther)
{
    const Frames f;
    const std::vector<CameraJsonRecord> records = LongTrack(f);
    LensModelSections oneAfterTheOther;
    const Written expected = WriteAll(records, oneAfterTheOther);
    LensModelSections ahead(records);
    const Written actual = WriteAll(records, ahead);
    ASSERT_EQ(actual.texts.size(), expected.texts.size());
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        ASSERT_EQ(actual.texts[i], expected.texts[i]) << "frame " << i;
    }
    EXPECT_EQ(actual.lines, expected.lines);
    EXPECT_FALSE(expected.lines.empty());
}

TEST(LensModelSections, AskedOutOfOrderEverySectionStillReadsAsBuiltAlone)
{
    const Frames f;
    const std::vector<CameraJsonRecord> records = LongTrack(f);
    LensModelSections sections(records);
    const std::size_t order[] = {0, 1, 2, 700, 3, 4};
    for (const std::size_t index : order)
    {
        EXPECT_EQ(Text(sections.For(records[index].camera)), TextBuiltAlone(records[index].camera))
            << "frame " << index;
    }
    const Camera elsewhere = records[5].camera;
    EXPECT_EQ(Text(sections.For(elsewhere)), TextBuiltAlone(elsewhere));
}

} // namespace
} // namespace zu::dlvo::exporter::json
