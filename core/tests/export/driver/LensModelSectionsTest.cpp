// The JSON track builds a lens section only when a frame's model inputs differ from the last kept ones.
// Whatever the order of frames, every section must read exactly as one built for its frame alone.
#include "export/views/LensModelSections.h"
#include "JsonTestCameras.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zu::dlvo::view::json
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

} // namespace
} // namespace zu::dlvo::view::json
