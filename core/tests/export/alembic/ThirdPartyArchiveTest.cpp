/*
 * Checks the Alembic reader and writer against an archive from outside this project, taken from
 * the shared fixtures folder; every test is skipped when that file is absent. One test reads known
 * objects, metadata, values, change ranges and sample times. The other lays the read tree out
 * again with LayOutArchive, sets the frozen byte, reads the copy back and compares object hashes
 * recursively, plus one value and the samplings' maxSamples.
 */
#include "AlembicTestSupport.h"

#include "export/outputs/alembic/ArchiveTree.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/alembic/AlembicReader.h"
#include "zu/testing/alembic/OgawaFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zu::dlvo::exporter::alembic::testing
{
namespace
{

using zu::testing::alembic::ReadAlembicArchive;

// Relative to the shared fixtures folder that SharedFixture resolves.
constexpr const char* kThirdPartyCamera = "third-party/testAbcCamera.abc";

class ThirdPartyArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp stops the test body from running, so path_ is set whenever a test
        // body uses it.
        path_ = SharedFixture(kThirdPartyCamera);
        if (!path_)
        {
            GTEST_SKIP() << "shared fixtures folder absent (" << ZU_SHARED_FIXTURES_DIR << "/"
                         << kThirdPartyCamera << "): third-party archive not read";
        }
    }

    std::optional<std::filesystem::path> path_;
};

// The reader on an archive this project did not write: objects, metadata, property headers, values
// and sample times.
TEST_F(ThirdPartyArchiveTest, ReaderReadsObjectsPropertiesValuesAndTimes)
{
    const AlembicArchive archive = ReadAlembicArchive(*path_);
    EXPECT_EQ(archive.fileVersion, 0);
    EXPECT_EQ(archive.libraryVersion, 10501);
    EXPECT_NE(archive.metaData.find("_ai_Application=UsdAbc_AlembicData"), std::string::npos);

    const ObjectEntry& transform = archive.top.Child("World").Child("main_cam");
    EXPECT_NE(transform.metaData.find("schema=AbcGeom_Xform_v3"), std::string::npos);
    const PropertyEntry& values = transform.Property(".xform/.vals");
    ASSERT_EQ(values.sampleCount, 20u);
    // Element 13 is the channel .animChans lists; it moves from -2340 to -840.78... over the 20
    // samples.
    EXPECT_EQ(values.DoublesAt(0)[13], -2340.0);
    EXPECT_EQ(values.DoublesAt(19)[13], -840.784989141147);
    EXPECT_EQ(transform.Property(".xform/.animChans").UInt32sAt(0), std::vector<uint32_t>{13});

    const auto& times = archive.timeSamplings.at(values.timeSamplingIndex);
    // Times run from 1/24 s to 20/24 s: 20 samples one twenty-fourth of a second apart.
    EXPECT_EQ(times.TimeOf(0), 1.0 / 24.0);
    EXPECT_EQ(times.TimeOf(19), 20.0 / 24.0);

    const ObjectEntry& shape = transform.Child("main_camShape");
    EXPECT_NE(shape.metaData.find("schema=AbcGeom_Camera_v1"), std::string::npos);
    const PropertyEntry& core = shape.Property(".geom/.core");
    // .core has 21 samples against 20 for .vals. With firstChanged 2, sample 1 is not stored and
    // reads sample 0's value.
    EXPECT_EQ(core.sampleCount, 21u);
    EXPECT_EQ(core.firstChanged, 2u);
    EXPECT_EQ(core.lastChanged, 20u);
    EXPECT_EQ(core.DoublesAt(0)[0], 11700.017578125);
    EXPECT_EQ(core.DoublesAt(1)[0], 11700.017578125); // before the first change: the first sample
    EXPECT_EQ(core.DoublesAt(20)[0], 4247.4228515625);
    EXPECT_EQ(core.DoublesAt(5)[1], 1000.0);
    // clippingRange holds two floats per sample, and the clippingPlanes sample is empty.
    EXPECT_EQ(shape.Property("clippingRange").FloatsAt(0), (std::vector<float>{10.0f, 100000.0f}));
    EXPECT_TRUE(shape.Property("clippingPlanes").SampleAt(0).bytes.empty());
}

// Laying out the archive read from the third-party file again gives its object hashes, so our hashes
// (SpookyHash over headers, MurmurHash3 keys, the way samples fold in) are Alembic's.
TEST_F(ThirdPartyArchiveTest, WriterReproducesItsHashesAndValues)
{
    const AlembicArchive original = ReadAlembicArchive(*path_);
    std::vector<uint8_t> bytes = LayOutArchive(TreeFromArchive(original));
    // Byte 5 is the frozen flag; the reader refuses an archive without it, so it is set to 0xFF
    // before writing.
    bytes[5] = 0xFF;
    zu::testing::TemporaryFolder folder("zu-abc-third-party");
    const std::string path = folder.WriteFile("again.abc", bytes);
    const AlembicArchive again = ReadAlembicArchive(path);

    // std::function lets the lambda call itself for each child. An ASSERT inside it returns only
    // from the current call.
    std::function<void(const ObjectEntry&, const ObjectEntry&)> expectSame =
        [&](const ObjectEntry& want, const ObjectEntry& got)
    {
        EXPECT_EQ(want.hashes, got.hashes) << want.name;
        ASSERT_EQ(want.children.size(), got.children.size());
        for (std::size_t i = 0; i < want.children.size(); ++i)
        {
            expectSame(want.children[i], got.children[i]);
        }
    };
    // Object hashes cover headers, sample keys and children, so matching at every level shows the
    // layout reproduces the third-party archive's.
    expectSame(original.top, again.top);
    const PropertyEntry& core =
        again.top.Child("World").Child("main_cam").Child("main_camShape").Property(".geom/.core");
    // Sample 20 is the last changed sample, which must survive the round trip with its exact
    // value.
    EXPECT_EQ(core.DoublesAt(20)[0], 4247.4228515625);
    for (std::size_t i = 0; i < original.timeSamplings.size(); ++i)
    {
        EXPECT_EQ(original.timeSamplings[i].maxSamples, again.timeSamplings[i].maxSamples) << i;
    }
}

} // namespace
} // namespace zu::dlvo::exporter::alembic::testing
