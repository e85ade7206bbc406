/*
 * Exercises the keys that locate samples and the handles that read them. Keys of different source
 * kinds never compare equal and refuse assignment across kinds. A handle with no source, or with a
 * foreign key, reads a zero header and no payload. A copied handle reads the file again while the
 * original keeps the bytes it loaded. The last tests show GetInputStream caching one source per
 * exact path text, fixed at first use until RemoveInputStream drops it.
 */
#include "SourceFixtures.h"
#include "zu/testing/SampleBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace zu::io::testing
{
namespace
{

using zu::testing::AppendSample;
using zu::testing::Payload;

TEST(SampleKey, AssigningAKeyOfAnotherTypeThrows)
{
    MemorySampleSource::Key memoryKey(5);
    StreamSampleSource::Key streamKey(7);
    SampleSource::Key& target = memoryKey;
    try
    {
        // Assignment goes through the base reference, so the kind check happens at run time; it
        // throws and leaves the target's position at 5.
        target = streamKey;
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "object is not the same type");
    }
    EXPECT_EQ(memoryKey.GetPosition(), 5);
    EXPECT_FALSE(memoryKey == streamKey);
    EXPECT_TRUE(memoryKey != streamKey);
}

TEST(SampleKey, StreamKeysCompareAndCopyPositionsOnly)
{
    StreamSampleSource::Key failed(100);
    // Validity is ignored by comparison and not copied by assignment: the key stays invalid after
    // taking position 200, while its clone comes out valid.
    failed.Invalidate();
    const StreamSampleSource::Key other(200);

    EXPECT_TRUE(failed == StreamSampleSource::Key(100));
    static_cast<SampleSource::Key&>(failed) = other;
    EXPECT_EQ(failed.GetPosition(), 200);
    EXPECT_FALSE(failed.IsValid());

    const auto clone = failed.Clone();
    EXPECT_TRUE(static_cast<const StreamSampleSource::Key&>(*clone).IsValid());
    EXPECT_TRUE(*clone == failed);
}

TEST(SampleHandle, WithoutSourceReadsZeroHeaderAndNoPayload)
{
    SampleHandle handle;
    EXPECT_FALSE(handle.IsValid());
    ASSERT_NE(handle.GetHeader(), nullptr);
    // The zero header is the full 1024 bytes, and the user data pointer still sits 80 bytes in.
    EXPECT_EQ(std::vector<uint8_t>(handle.GetHeader(), handle.GetHeader() + 1024),
              std::vector<uint8_t>(1024, 0));
    EXPECT_EQ(handle.GetUserData(), handle.GetHeader() + 80);
    EXPECT_EQ(handle.GetData().first, 0u);
}

TEST(SampleHandle, AKeyOfAnotherSourceKindIsNotValid)
{
    MemoryFixture fixture;
    std::vector<uint8_t> bytes;
    AppendSample(bytes, {.payload = Payload(1, 2)});
    auto& source = fixture.Open(bytes);
    // A stream key handed to a memory source makes the handle invalid with no payload, while a
    // handle from the source's own iterator is valid.
    SampleHandle foreign(&source, std::make_unique<StreamSampleSource::Key>(0));
    EXPECT_FALSE(foreign.IsValid());
    EXPECT_EQ(foreign.GetData().first, 0u);
    EXPECT_TRUE(source.begin().MakeHandle().IsValid());
}

TEST(SampleHandle, ACopyReadsAgainWhileTheOriginalKeepsWhatItLoaded)
{
    zu::testing::TemporaryFolder folder;
    std::vector<uint8_t> bytes;
    AppendSample(bytes, {.payload = Payload(1, 8), .userData = "first"});
    const std::string path = folder.WriteFile("Camera.herd", bytes);
    const auto source = GetInputStream(path);

    SampleHandle original = source->begin().MakeHandle();
    // Loading the payload here fixes what the original holds; the file is changed only afterwards.
    const auto [size, data] = original.GetData();
    ASSERT_EQ(size, 8u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(original.GetUserData())), "first");

    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // Offset 80 is the user data and offset 1024 the payload start; the two bytes written
        // replace the first two of the eight.
        file.seekp(80);
        file.write("later", 5);
        file.seekp(1024);
        file.write("\x09\x09", 2);
        // The new payload with its own digest: a sound sample, only different.
        const std::vector<uint8_t> digest = zu::testing::Sha512({9, 9, 1, 1, 1, 1, 1, 1});
        // The digest sits at offset 16, so replacing it keeps the rewritten sample consistent with
        // its new payload.
        file.seekp(16);
        file.write(reinterpret_cast<const char*>(digest.data()), static_cast<std::streamsize>(digest.size()));
    }

    // Made after the rewrite, the copy reads the file again and sees the new user data and
    // payload.
    const SampleHandle copy(original);
    const auto [copySize, copyData] = copy.GetData();
    EXPECT_EQ(std::vector<uint8_t>(copyData, copyData + copySize),
              (std::vector<uint8_t>{9, 9, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy.GetUserData())), "later");
    // The original's earlier pointer still gives the old payload, and its user data is still the
    // old text.
    EXPECT_EQ(std::vector<uint8_t>(data, data + size), Payload(1, 8));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(original.GetUserData())), "first");
}

TEST(StreamCache, OnePathOneSourceByExactText)
{
    zu::testing::TemporaryFolder folder;
    std::vector<uint8_t> bytes;
    AppendSample(bytes, {.payload = Payload(1, 2)});
    std::filesystem::create_directories(folder.Path() / "d");
    const std::string path = folder.WriteFile("d/f.herd", bytes);
    // The same file under different text: a doubled slash before the file name.
    const std::string doubled = (folder.Path() / "d").string() + "//f.herd";

    const auto source = GetInputStream(path);
    EXPECT_EQ(GetInputStream(path), source);
    const auto second = GetInputStream(doubled);
    // The cache matches path text exactly, so the doubled slash opens a second source, which reads
    // the same samples.
    EXPECT_NE(second, source);
    EXPECT_EQ(WalkPayloads(*second), WalkPayloads(*source));
}

TEST(StreamCache, AFileIsSeenAsItWasAtItsFirstUse)
{
    zu::testing::TemporaryFolder folder;
    const std::string missing = (folder.Path() / "late.herd").string();
    // Opened while the file is missing, the source stays empty and cached, even after the file is
    // written.
    const auto before = GetInputStream(missing);
    EXPECT_TRUE(WalkPayloads(*before).empty());

    std::vector<uint8_t> bytes;
    AppendSample(bytes, {.payload = Payload(1, 2)});
    folder.WriteFile("late.herd", bytes);
    EXPECT_EQ(GetInputStream(missing), before);
    EXPECT_TRUE(WalkPayloads(*GetInputStream(missing)).empty());

    // Dropping the path from the cache lets the next call open the file as it now is, with its one
    // sample.
    RemoveInputStream(missing);
    const auto reopened = GetInputStream(missing);
    EXPECT_NE(reopened, before);
    EXPECT_EQ(WalkPayloads(*reopened).size(), 1u);
}

} // namespace
} // namespace zu::io::testing
