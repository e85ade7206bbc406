/*
 * Tests the camera archive writer end to end. Each test builds keys with Key and an input with
 * Input, writes it with WriteCameraArchiveFile into the test's own temporary folder, and reads the
 * file back with ReadAlembicArchive. It then checks object names and metadata, sample values,
 * shared blocks, time samplings and the width of header count fields. WriteAndRead is the only
 * path from input to archive, so each check depends on that write having succeeded.
 */
#include "export/outputs/alembic/AlembicFileFormat.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/alembic/AlembicReader.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zu::dlvo::exporter::alembic
{
namespace
{

using zu::testing::alembic::AlembicArchive;
using zu::testing::alembic::ObjectEntry;
using zu::testing::alembic::PropertyEntry;
using zu::testing::alembic::ReadAlembicArchive;

// Keys differ only in time code, translation x and focal length; every other camera field is
// fixed, so the expected .geom/.core values below stay the same for each key. The rest of the
// transform keeps its default, which the static-identity test relies on being identity when x is
// 0.
CameraArchiveKey Key(double timeCode, double x, float focalLength)
{
    CameraArchiveKey key;
    key.timeCode = timeCode;
    // Element 12 of the 16 doubles read back from .xform/.vals is x; since only it varies,
    // .animChans is expected to list channel 12 alone.
    key.transform[12] = x;
    key.focalLength = focalLength;
    // These millimetre values come back in .core in centimetres: 36 becomes 3.6, 24 becomes 2.4,
    // and the 1.5 offset below becomes 0.15.
    key.horizontalAperture = 36.0f;
    key.verticalAperture = 24.0f;
    key.horizontalApertureOffset = 1.5f;
    key.nearClippingPlane = 0.01f;
    key.farClippingPlane = 100000.0f;
    return key;
}

// Start and end time codes are taken from the first and last key, so keys must not be empty;
// front() and back() on an empty vector are undefined.
CameraArchiveInput Input(std::vector<CameraArchiveKey> keys, double fps = 25.0)
{
    CameraArchiveInput input;
    input.framesPerSecond = fps;
    input.startTimeCode = keys.front().timeCode;
    input.endTimeCode = keys.back().timeCode;
    input.upAxis = "Y";
    input.keys = std::move(keys);
    // A fixed date keeps the archive metadata comparable as one exact string.
    input.dateWritten = "Mon Dec 14 09:11:22 2026";
    return input;
}

class CameraArchiveTest : public ::testing::Test
{
protected:
    // EXPECT rather than ASSERT records a failed write as a failure, but the read still runs on
    // the path.
    AlembicArchive WriteAndRead(const CameraArchiveInput& input)
    {
        const auto path = folder_ / "camera.abc";
        EXPECT_TRUE(WriteCameraArchiveFile(path, input));
        return ReadAlembicArchive(path);
    }

    zu::testing::TemporaryFolder folder_{"zu-abc-camera"};
};

// The camera mapping: object names and schemas, the stage fields as metadata of "Usd", and the archive
// metadata.
TEST_F(CameraArchiveTest, MapsTheStageToTransformAndCameraObjects)
{
    const AlembicArchive archive = WriteAndRead(Input({Key(900000, 0.5, 35.0f), Key(900001, 0.6, 35.0f)}));
    // The library version 10808 matches the "Alembic 1.8.8" text in the metadata string.
    EXPECT_EQ(archive.libraryVersion, 10808);
    EXPECT_EQ(archive.metaData,
              "_ai_AlembicVersion=Alembic 1.8.8 (ZuDelvo Ogawa writer);"
              "_ai_Application=UsdAbc_AlembicData;_ai_DateWritten=Mon Dec 14 09:11:22 2026");
    // The Usd keys are expected in alphabetical order. timeCodesPerSecond equals framesPerSecond
    // (25), and start and end are the first and last keys' time codes.
    EXPECT_EQ(archive.top.Property("Usd").metaData,
              "Usd:endTimeCode=900001;Usd:framesPerSecond=25;Usd:startTimeCode=900000;"
              "Usd:timeCodesPerSecond=25;Usd:upAxis=Y");

    // The top object has one child; the camera shape sits under the transform, not beside it.
    ASSERT_EQ(archive.top.children.size(), 1u);
    const ObjectEntry& transform = archive.top.Child("GallomirCamera");
    EXPECT_EQ(transform.metaData, "schema=AbcGeom_Xform_v3;schemaObjTitle=AbcGeom_Xform_v3:.xform");
    EXPECT_EQ(transform.Property(".xform").metaData, "schema=AbcGeom_Xform_v3");
    const ObjectEntry& shape = transform.Child("GallomirCameraShape");
    EXPECT_EQ(shape.metaData, "schema=AbcGeom_Camera_v1;schemaObjTitle=AbcGeom_Camera_v1:.geom");
    EXPECT_EQ(shape.Property(".geom").metaData, "schema=AbcGeom_Camera_v1");
    EXPECT_EQ(shape.Property("projection").metaData, "Usd:typeName=token");
    // StringAt(1) reads the second sample, since projection is the same token at every key.
    EXPECT_EQ(shape.Property("projection").StringAt(1), "perspective");
}

// Every sample reads back at time code / fps with its transform and camera values (apertures and
// offsets in centimetres, clipping planes widened from float).
TEST_F(CameraArchiveTest, SamplesReadBackWithTheirValuesAndTimes)
{
    const auto input = Input({Key(900000, 0.5, 35.0f), Key(900001, 0.6, 50.0f), Key(900002, 0.7, 35.0f)});
    const AlembicArchive archive = WriteAndRead(input);
    const ObjectEntry& transform = archive.top.Child("GallomirCamera");
    const PropertyEntry& values = transform.Property(".xform/.vals");
    const PropertyEntry& core = transform.Child("GallomirCameraShape").Property(".geom/.core");
    ASSERT_EQ(values.sampleCount, 3u);
    ASSERT_EQ(core.sampleCount, 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        const auto& key = input.keys[i];
        EXPECT_EQ(values.DoublesAt(i), std::vector<double>(key.transform.begin(), key.transform.end()));
        // For example, 900001 / 25 = 36000.04 s; the .vals and .core samplings must both give it.
        EXPECT_EQ(archive.timeSamplings.at(values.timeSamplingIndex).TimeOf(i), key.timeCode / 25.0);
        EXPECT_EQ(archive.timeSamplings.at(core.timeSamplingIndex).TimeOf(i), key.timeCode / 25.0);
        // Index 0 is the key's focal length; 3.6, 0.15 and 2.4 are the converted apertures and
        // offset; the last two are the near plane 0.01f widened to double and the far plane
        // 100000.
        const std::vector<double> expected = {key.focalLength,
                                              3.6,
                                              0.15,
                                              2.4,
                                              0.0,
                                              1.0,
                                              0,
                                              0,
                                              0,
                                              0,
                                              5.6,
                                              5.0,
                                              0.0,
                                              0.020833333333333332,
                                              0.009999999776482582,
                                              100000.0};
        EXPECT_EQ(core.DoublesAt(i), expected) << i;
    }
    // 900000 / 25 = 36000 s exactly.
    EXPECT_EQ(archive.timeSamplings.at(values.timeSamplingIndex).TimeOf(0), 36000.0);
    // Only channel 12 is listed because only x changes between the keys (0.5, 0.6, 0.7).
    EXPECT_EQ(transform.Property(".xform/.animChans").UInt32sAt(0), std::vector<uint32_t>{12});
    EXPECT_EQ(transform.Property(".xform/isNotConstantIdentity").SampleAt(0).bytes, std::vector<uint8_t>{1});
}

// A value that returns after a change is stored as a pointer to the earlier block; the reader's
// sample-to-block mapping gives every sample its own value.
TEST_F(CameraArchiveTest, RepeatedValuesShareBlocks)
{
    // Trace for 35,35,50,50,50,35,35: the first change is at sample 2 and the last at sample 5.
    // Sample 0 and samples 2..5 are stored. Sample 1 reads sample 0, and sample 6 reads sample 5.
    std::vector<CameraArchiveKey> keys;
    const float focals[] = {35, 35, 50, 50, 50, 35, 35};
    for (std::size_t i = 0; i < std::size(focals); ++i)
    {
        keys.push_back(Key(100.0 + i, 0.0, focals[i]));
    }
    const AlembicArchive archive = WriteAndRead(Input(keys));
    const PropertyEntry& core =
        archive.top.Child("GallomirCamera").Child("GallomirCameraShape").Property(".geom/.core");
    EXPECT_EQ(core.sampleCount, 7u);
    EXPECT_EQ(core.firstChanged, 2u);
    EXPECT_EQ(core.lastChanged, 5u);
    ASSERT_EQ(core.stored.size(), 5u); // sample 0, then samples 2..5
    // Samples 2 and 3 both hold 50, and samples 5 and 0 both hold 35, so their stored blocks carry
    // equal keys.
    EXPECT_EQ(core.stored[1].key, core.stored[2].key);
    EXPECT_EQ(core.stored[4].key, core.stored[0].key);
    for (std::size_t i = 0; i < std::size(focals); ++i)
    {
        EXPECT_EQ(core.DoublesAt(i)[0], focals[i]) << i;
    }
}

// A transform at identity for every key: no isNotConstantIdentity and no .animChans; every property
// constant, so one block each.
TEST_F(CameraArchiveTest, StaticIdentityCameraWritesConstantProperties)
{
    // x of 0 and one focal length make every key equal; 24 fps checks a rate other than 25.
    const AlembicArchive archive = WriteAndRead(Input({Key(10, 0.0, 35.0f), Key(11, 0.0, 35.0f)}, 24.0));
    const PropertyEntry& xform = archive.top.Child("GallomirCamera").Property(".xform");
    ASSERT_EQ(xform.children.size(), 3u);
    EXPECT_EQ(xform.children[0].name, ".inherits");
    EXPECT_EQ(xform.children[1].name, ".ops");
    EXPECT_EQ(xform.children[2].name, ".vals");
    for (const auto& property : xform.children)
    {
        EXPECT_EQ(property.sampleCount, 2u) << property.name;
        EXPECT_EQ(property.stored.size(), 1u) << property.name;
        // Every .xform child is expected to have the 0x800 bit set in its info word, alongside one
        // stored block for two samples.
        EXPECT_TRUE(property.info & 0x800) << property.name;
    }
    // Sample 1 is read from the single stored block, since the property was stored once.
    EXPECT_EQ(xform.Child(".ops").SampleAt(1).bytes, std::vector<uint8_t>{0x30});
    // Sampling index 1 is the first after the identity sampling at index 0; time code 11 at 24 fps
    // is 11 / 24 s.
    EXPECT_EQ(archive.timeSamplings.at(1).TimeOf(1), 11.0 / 24.0);
}

// Long takes need wider count fields in the property headers (2 bytes from 256 samples, 4 from 65536);
// every sample still reads back with its value and its time code / fps.
TEST_F(CameraArchiveTest, LongTakesUseWiderHeaderFields)
{
    // 300 is past 256 and 70000 is past 65536, so each count lands in a different width class.
    for (const std::size_t count : {300u, 70000u})
    {
        std::vector<CameraArchiveKey> keys;
        for (std::size_t i = 0; i < count; ++i)
        {
            keys.push_back(Key(900000.0 + i, 0.001 * i, 35.0f));
        }
        const AlembicArchive archive = WriteAndRead(Input(keys));
        const PropertyEntry& values = archive.top.Child("GallomirCamera").Property(".xform/.vals");
        // Bits 2 and 3 of the info word hold the count field width: 1 for two bytes (300 samples),
        // 2 for four bytes (70000 samples).
        EXPECT_EQ((values.info >> 2) & 3, count < 65536 ? 1u : 2u) << count;
        ASSERT_EQ(values.sampleCount, count);
        const auto& times = archive.timeSamplings.at(values.timeSamplingIndex);
        // Only the first, middle and last samples are checked, to keep the 70000-sample pass
        // short.
        for (const std::size_t i : {std::size_t{0}, count / 2, count - 1})
        {
            // Key computes 0.001 * i the same way, so exact equality holds.
            EXPECT_EQ(values.DoublesAt(i)[12], 0.001 * i) << count << " sample " << i;
            EXPECT_EQ(times.TimeOf(i), (900000.0 + i) / 25.0) << count << " sample " << i;
        }
    }
}

} // namespace
} // namespace zu::dlvo::exporter::alembic
