#include "AlembicTestSupport.h"

#include "export/outputs/alembic/AlembicFileFormat.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/alembic/AlembicReader.h"
#include "zu/testing/alembic/OgawaFile.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zu::dlvo::exporter::alembic
{
namespace
{

using zu::dlvo::exporter::alembic::testing::EntryCount;
using zu::testing::ReadWholeFile;
using zu::testing::alembic::OgawaFile;
using zu::testing::alembic::ReadAlembicArchive;

CameraArchiveInput OneKey()
{
    CameraArchiveInput input;
    input.framesPerSecond = 25.0;
    input.keys.resize(1);
    input.keys[0].timeCode = 900000.0;
    return input;
}

class ArchiveFileTest : public ::testing::Test
{
protected:
    zu::testing::TemporaryFolder folder_{"zu-abc-whole"};
};

// The written archive is frozen, and nothing else is left in the folder.
TEST_F(ArchiveFileTest, WrittenArchiveIsFrozenAndAlone)
{
    const auto path = folder_ / "camera.abc";
    ASSERT_TRUE(WriteCameraArchiveFile(path, OneKey()));
    const std::string bytes = ReadWholeFile(path);
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(0, 5), "Ogawa");
    EXPECT_EQ(static_cast<uint8_t>(bytes[5]), 0xFF);
    EXPECT_EQ(EntryCount(folder_.Path()), 1u);
}

// An archive whose frozen flag is not set (its writer stopped before the end), or that was cut short,
// is refused by the reader.
TEST_F(ArchiveFileTest, UnfrozenOrTruncatedArchiveIsRefused)
{
    const auto path = folder_ / "camera.abc";
    ASSERT_TRUE(WriteCameraArchiveFile(path, OneKey()));
    const std::string bytes = ReadWholeFile(path);
    ASSERT_NO_THROW(ReadAlembicArchive(path));

    std::string unfrozen = bytes;
    unfrozen[5] = '\0';
    const auto unfrozenPath = folder_.WriteFile("unfrozen.abc", unfrozen);
    EXPECT_THROW(ReadAlembicArchive(unfrozenPath), std::runtime_error);

    const auto truncatedPath = folder_.WriteFile("truncated.abc", bytes.substr(0, bytes.size() / 2));
    EXPECT_THROW(ReadAlembicArchive(truncatedPath), std::runtime_error);
}

// A folder that does not exist: nothing is written and the failure is reported.
TEST_F(ArchiveFileTest, MissingFolderFails)
{
    EXPECT_FALSE(WriteCameraArchiveFile(folder_ / "missing" / "camera.abc", OneKey()));
    EXPECT_TRUE(EntryCount(folder_.Path()) == 0);
}

// A stream that cannot hold the archive: reported, not frozen.
TEST_F(ArchiveFileTest, FailingStreamIsReported)
{
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(WriteArchiveToStream(std::vector<uint8_t>(32, 0), out));
}

} // namespace
} // namespace zu::dlvo::exporter::alembic
