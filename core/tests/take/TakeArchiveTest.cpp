/*
 * Pins the text archive form of the take types with golden strings, and checks loading. Loading is
 * covered for round trips, normalisation of timecodes, metadata rules, older and newer class
 * versions, and failures. ArchiveText saves an object through srz::SaveArchive, and Loaded reads
 * one back through srz::LoadArchive, optionally into a pre-filled object to show which fields
 * loading leaves alone. Mirror structs with their own serialize functions and BOOST_CLASS_VERSION
 * write archives of other versions that the loader reads as the real classes.
 */
#include "ArchiveFixtures.h"
#include "containers/PlainTypeNames.h"
#include "srz/LoadArchive.h"
#include "srz/SaveArchive.h"
#include "srz/TakeArchives.h"
#include "srz/TakeBytes.h"
#include "srz/TimeArchives.h"
#include "zu/testing/LogCapture.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/serialization/binary_object.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace zu::dlvo::take
{
namespace
{

using testing::BytesOf;
using LogRecorder = zu::testing::LogCapture;

// Hand-written from the item order of every type: Boost 1.81's text header, then per type its class
// information (tracking level, version) before its first object.
const std::string kTimecodeRangeText = "22 serialization::archive 19 0 0 0 0 23 0 0 0 0 0 0 1 2 3 4 1 1 1\n";
// Time points are written as binary objects, which a text archive shows as encoded lines between
// blank lines.
const std::string kTimePointRangeText =
    "22 serialization::archive 19 0 0 0 0\n\n1e9wDY4BAAA=\n\n5RZxDY4BAAA=\n";
// Strings appear as a length followed by the text, as in "2 ok"; the take number is the bare 7.
const std::string kSlateText = "22 serialization::archive 19 0 0 1 P 1 E 1 Q 1 S 7 1 D 1 C 1 W 1 A 2 ok\n";
// The tracks, name and description follow the same length-and-text form, and the metadata ends as
// one entry, "1 4 lens 4 35mm".
const std::string kMediaSourceText =
    "22 serialization::archive 19 0 1 6 camera 5 3 1.2 0 0 2 0 6 Camera 5 Cloud "
    "5 Cam A 4 main 0 0 1 4 lens 4 35mm\n";
// The fields come in the order the TakeV0 mirror writes them. That order is the frame rate as a
// binary object, the mode, both time-point ranges, both timecode ranges, the media sources, the
// slate, session 1234 and project "Proj". The 36-character id follows at the end.
const std::string kTakeText =
    "22 serialization::archive 19 0 1\n"
    "\nAAAAAAAAOUA=\n"
    "1 0 0 0 0\n"
    "\n1e9wDY4BAAA=\n"
    "\n5RZxDY4BAAA=\n"
    "\n1e9wDY4BAAA=\n"
    "\n5RZxDY4BAAA=\n"
    "0 0 0 0 23 0 0 0 0 0 0 1 2 3 4 1 1 1 23 0 0 0 0 0 0 1 2 3 4 1 1 1 "
    "0 0 1 1 0 1 6 camera 5 3 1.2 0 0 1 0 6 Camera 5 Cam A 4 main 0 0 1 4 lens 4 35mm "
    "0 0 1 P 1 E 1 Q 1 S 7 1 D 1 C 1 W 1 A 2 ok "
    "1234 4 Proj 36 0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0\n";

// The saved bytes are turned into a string so a mismatch with a golden string prints readably.
template <class T>
std::string ArchiveText(const T& object)
{
    std::vector<uint8_t> bytes;
    srz::SaveArchive(bytes, object);
    return std::string(bytes.begin(), bytes.end());
}

// A failed load is recorded as a non-fatal test failure and the object is still returned, so the
// caller's comparison reports what was read.
template <class T>
T Loaded(const std::string& text, T object = T())
{
    EXPECT_TRUE(srz::LoadArchive(BytesOf(text), object)) << text;
    return object;
}

TEST(GoldenArchiveTest, TimeTypes)
{
    // Each type is checked both ways: saving must match the golden text exactly, and loading that
    // text must give the fixture back.
    EXPECT_EQ(ArchiveText(testing::LateTimecodes()), kTimecodeRangeText);
    EXPECT_EQ(Loaded<time::TimecodeRange>(kTimecodeRangeText), testing::LateTimecodes());
    EXPECT_EQ(ArchiveText(testing::TenSeconds()), kTimePointRangeText);
    EXPECT_EQ(Loaded<time::TimePointRange>(kTimePointRangeText), testing::TenSeconds());
}

TEST(GoldenArchiveTest, SlateAndMediaSource)
{
    EXPECT_EQ(ArchiveText(testing::FullSlate()), kSlateText);
    EXPECT_EQ(Loaded<Slate>(kSlateText), testing::FullSlate());
    const MediaSource source = testing::CameraSource({"Camera", "Cloud"});
    EXPECT_EQ(ArchiveText(source), kMediaSourceText);
    EXPECT_EQ(Loaded<MediaSource>(kMediaSourceText), source);
}

TEST(GoldenArchiveTest, Take)
{
    EXPECT_EQ(ArchiveText(testing::FullTake()), kTakeText);
    const Take loaded = Loaded<Take>(kTakeText);
    EXPECT_EQ(loaded, testing::FullTake());
    EXPECT_EQ(loaded.GetState(), 0) << "the state is not archived";
}

TEST(TakeArchiveTest, TakeBytesRoundTrip)
{
    std::vector<uint8_t> bytes;
    // The byte helpers take the object first and the buffer second, and reading returns a new
    // take.
    srz::WriteTakeArchive(testing::FullTake(), bytes);
    const Take loaded = srz::ReadTakeArchive(bytes);
    EXPECT_EQ(loaded, testing::FullTake());
    EXPECT_EQ(loaded.GetState(), 0);
}

TEST(TakeArchiveTest, TimecodeWithoutInterlaceStoresFieldZero)
{
    const time::Timecode progressive(1, 2, int64_t{3}, 4, 1, false, false);
    EXPECT_EQ(ArchiveText(progressive), "22 serialization::archive 19 0 0 1 2 3 4 0 0 0\n");
}

TEST(TakeArchiveTest, TimecodeLoadingNormalises)
{
    const time::Timecode loaded =
        Loaded<time::Timecode>("22 serialization::archive 19 0 0 25 0 75 250 1 0 1\n");
    // Out-of-range stored values are brought back into range on load rather than refused, so the
    // result equals a timecode built from different numbers.
    EXPECT_EQ(loaded, time::Timecode(1, 1, int64_t{15}, 199, 1, false, true));
}

TEST(TakeArchiveTest, MetadataLoadingNestsPathsAndKeepsTheFirstOfEqualNames)
{
    // Three entries are stored: "k" with "x", "k" again with "y", and "a/b" with "z". The second
    // "k" is dropped, leaving a count of 2, and "a/b" is kept and found by its full path.
    const std::string text =
        "22 serialization::archive 19 0 1 0  0 0  0 0 0 0 0  0  0 0 3 1 k 1 x 1 k 1 y 3 a/b 1 z\n";
    const MediaSource loaded = Loaded<MediaSource>(text);
    const containers::ICompoundObject& metadata = *loaded.GetMetadata();
    EXPECT_EQ(metadata.GetCount(), 2u);
    EXPECT_TRUE(metadata.Has("a/b"));
    const MediaSource expected = []
    {
        MediaSource source;
        const auto x = containers::MakeStringValue("x"), z = containers::MakeStringValue("z");
        source.GetMetadata()->Set("k", x.get(), true);
        source.GetMetadata()->Set("a/b", z.get(), true);
        return source;
    }();
    EXPECT_EQ(loaded, expected);
}

TEST(TakeArchiveTest, MetadataWithNonStringMembersIsNotWritten)
{
    // Two string entries and one double entry are set. Saving throws, and the message counts the
    // single key that cannot be written.
    MediaSource source;
    const auto a = containers::MakeStringValue("1"), b = containers::MakeStringValue("2");
    source.GetMetadata()->Set("a", a.get(), true);
    source.GetMetadata()->Set("b", b.get(), true);
    // A plain number member: an 8-byte value labelled double.
    utility::OwnedPtr<containers::IUniqueTypelessObject> number(ZuUniqueTypelessTrivialObjectAllocator_8());
    number->SetValueTypeInfo(utility::TypeInfoOf<double>());
    const double three = 3.0;
    // The double's bytes are copied into the 8-byte storage that the type label describes.
    std::memcpy(number->GetData(), &three, sizeof(three));
    const auto numberValue = containers::MakeSharedValue(std::move(number));
    source.GetMetadata()->Set("c", numberValue.get(), true);

    std::vector<uint8_t> bytes;
    try
    {
        srz::SaveArchive(bytes, source);
        // Reaching this line means saving accepted the non-string member.
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "1 metadata keys were not serialized");
    }
}

// Mirrors of the older and newer class versions, writing the items those versions hold.
struct TakeV0
{
    // The mirror holds a full take, but its serialize writes only the items of version 0, which
    // has no id.
    Take take;
};

struct MediaSourceV0
{
    MediaSource source;
};

struct TakeV2
{
    Take take;
};

} // namespace
} // namespace zu::dlvo::take

namespace boost::serialization
{

// The frame rate is copied into a local because make_binary_object needs a non-const pointer. The
// session and project are converted so they are written as the plain types the loader reads.
template <class Archive>
void serialize(Archive& archive, zu::dlvo::take::TakeV0& mirror, const unsigned int)
{
    const zu::dlvo::take::Take& take = mirror.take;
    double rate = take.GetFrameRate();
    const int32_t mode = take.GetFrameMode();
    const auto session = static_cast<uint64_t>(take.GetSessionId());
    const std::string project = take.GetProject();
    archive << make_binary_object(&rate, sizeof(rate)) << mode;
    archive << *take.GetMasterTimePointRangeRecorded() << *take.GetMasterTimePointRangeAvailable();
    archive << *take.GetMasterTimecodeRangeRecorded() << *take.GetMasterTimecodeRangeAvailable();
    archive << take.GetMediaSources() << *take.GetSlate() << session << project;
}

template <class Archive>
void serialize(Archive& archive, zu::dlvo::take::MediaSourceV0& mirror, const unsigned int)
{
    const zu::dlvo::take::MediaSource& source = mirror.source;
    const std::string type = source.GetType(), version = source.GetVersion(), name = source.GetName(),
                      description = source.GetDescription();
    const auto id = static_cast<uint32_t>(source.GetId());
    archive << type << id << version << source.GetTracks() << name << description;
}

// The current take body is written, but the class information below claims version 2.
template <class Archive>
void serialize(Archive& archive, zu::dlvo::take::TakeV2& mirror, const unsigned int)
{
    archive << mirror.take;
}

} // namespace boost::serialization

// These versions are what the archives above record as class information.
BOOST_CLASS_VERSION(zu::dlvo::take::TakeV0, 0)
BOOST_CLASS_VERSION(zu::dlvo::take::MediaSourceV0, 0)
BOOST_CLASS_VERSION(zu::dlvo::take::TakeV2, 2)

namespace zu::dlvo::take
{
namespace
{

TEST(ArchiveVersionTest, TakeVersion0KeepsTheDefaultId)
{
    const std::string text = ArchiveText(TakeV0{testing::FullTake()});
    // The target is pre-filled with another id. Because version 0 carries no id, that id survives
    // while the session and slate load.
    const Take loaded = Loaded<Take>(text, Take("1b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0"));
    EXPECT_STREQ(loaded.GetId(), "1b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0");
    EXPECT_EQ(loaded.GetSessionId(), 1234);
    EXPECT_EQ(*loaded.GetSlate(), testing::FullSlate());
}

TEST(ArchiveVersionTest, MediaSourceVersion0LoadsWithEmptyMetadata)
{
    const MediaSource stored = testing::CameraSource({"Camera"});
    // The target starts as a copy with a "lens" entry, and loading version 0 empties the metadata
    // instead of keeping it.
    const MediaSource loaded = Loaded<MediaSource>(ArchiveText(MediaSourceV0{stored}), stored);
    EXPECT_TRUE(loaded.GetMetadata()->IsEmpty());
    EXPECT_STREQ(loaded.GetName(), "Cam A");
    EXPECT_EQ(loaded.GetTracks(), stored.GetTracks());
}

TEST(ArchiveVersionTest, NewerTakeVersionIsLoggedAndLeavesDefaults)
{
    // The mirror's class information, read as the take's, says version 2.
    const std::string text = ArchiveText(TakeV2{testing::FullTake()});
    LogRecorder recorder;
    Take take;
    // The version is refused before any field is read, so the take stays default and exactly one
    // error is logged.
    EXPECT_FALSE(srz::LoadArchive(BytesOf(text), take));
    EXPECT_EQ(take, Take());
    ASSERT_EQ(recorder.Records().size(), 1u);
    EXPECT_EQ(
        recorder.Records()[0],
        (zu::testing::CapturedLog{log::Level::Error, "LoadArchive",
                                  "Loading failed with exception: Version 2 of class zu::dlvo::take::Take is "
                                  "unsupported"}));
}

TEST(ArchiveVersionTest, OpenArchiveFormLogsAndReturns)
{
    std::string text = ArchiveText(TakeV2{testing::FullTake()});
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // bytes must outlive buffer and stream, since the stream reads through the buffer.
    srz::InputStreamBuffer buffer(bytes);
    std::istream stream(&buffer);
    // Constructing the archive reads its header here, before LoadArchive sees it.
    boost::archive::text_iarchive archive(stream);
    LogRecorder recorder;
    Take take;
    // This overload gives no result to check; its only signs of failure are the log record and the
    // unchanged take.
    srz::LoadArchive(archive, take);
    EXPECT_EQ(take, Take());
    ASSERT_EQ(recorder.Records().size(), 1u);
    EXPECT_EQ(recorder.Records()[0].context, "LoadArchive");
}

TEST(ArchiveFailureTest, MalformedInputIsLoggedByTheByteForm)
{
    LogRecorder recorder;
    Take take = testing::FullTake();
    // A failed load leaves the pre-filled take unchanged, and the log message starts with the
    // given prefix (rfind at 0).
    EXPECT_FALSE(srz::LoadArchive(BytesOf("not an archive"), take));
    EXPECT_EQ(take, testing::FullTake());
    ASSERT_EQ(recorder.Records().size(), 1u);
    EXPECT_EQ(recorder.Records()[0].message.rfind("Loading failed with exception: ", 0), 0u);

    // Unlike LoadArchive, ReadTakeArchive lets the archive exception through.
    EXPECT_THROW(srz::ReadTakeArchive(BytesOf("not an archive")), boost::archive::archive_exception);
}

TEST(ArchiveFailureTest, TruncatedTakeKeepsTheFieldsReadBeforeTheFailure)
{
    // The cut falls just before the slate's items. The frame rate, ranges and media source are
    // read, but the id, written last, keeps its nil default, because nothing already loaded is
    // rolled back.
    const std::string text = kTakeText.substr(0, kTakeText.find("0 0 1 P"));
    LogRecorder recorder;
    Take take;
    EXPECT_FALSE(srz::LoadArchive(BytesOf(text), take));
    EXPECT_EQ(take.GetFrameRate(), 25.0);
    EXPECT_EQ(take.GetMediaSourceCount(), 1u);
    EXPECT_STREQ(take.GetId(), Take::kNilId);
    EXPECT_EQ(recorder.Records().size(), 1u);
}

} // namespace
} // namespace zu::dlvo::take
