/*
 * Tests the exported allocator functions. Each returns a new object that the caller owns, or null
 * when it refuses its inputs. The cases cover timecode fields and labels, time points from
 * calendar fields, ranges that copy their ends and refuse null or foreign ends, texts cut at a
 * length or a NUL, and required media-source fields. They also cover default NewInstance results,
 * the default context, and the enumerators over tracks, sources, takes and contexts.
 */
#include "zu/api/ModelAllocators.h"
#include "zu/utility/OwnedPtr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using zu::utility::OwnedPtr;
namespace take = zu::dlvo::take;
namespace time = zu::time;

// Wraps a raw allocator result so that it is released at scope end; a null result still compares
// equal to nullptr.
template <class T>
OwnedPtr<T> Own(T* object)
{
    return OwnedPtr<T>(object);
}

// Both ToString flags are on; the expected labels below end in -A or -B.
std::string Label(const time::ITimecode& timecode)
{
    char text[32] = {};
    timecode.ToString(true, true, text);
    return text;
}

// A timecode of another library: the exports must not take it for their own.
class ForeignTimecode final : public time::ITimecode
{
public:
    void Release() override { delete this; }
    const zu::utility::TypeInfo& GetTypeInfo() const override
    {
        // Reports the interface's own type info, so only its concrete type sets it apart from the
        // library's timecodes.
        return zu::utility::TypeInfoOf<time::ITimecode>();
    }
    bool CopyFrom(const zu::utility::IObject*) override { return false; }
    bool Equals(const zu::utility::IObject*) const override { return false; }
    zu::utility::IObject* NewInstance() const override { return new ForeignTimecode(); }
    uint16_t GetHours() const override { return 1; }
    uint16_t GetMinutes() const override { return 0; }
    uint32_t GetSeconds() const override { return 0; }
    uint8_t GetFrames() const override { return 0; }
    uint8_t GetField() const override { return 0; }
    bool IsDropFrame() const override { return false; }
    bool IsInterlaced() const override { return false; }
    void SetHours(uint16_t) override {}
    void SetMinutes(uint16_t) override {}
    void SetSeconds(uint32_t) override {}
    void SetFrames(uint8_t) override {}
    void SetField(uint8_t) override {}
    void SetDropFrame(bool) override {}
    void SetInterlaced(bool) override {}
    uint64_t ToFrameCount(double) const override { return 0; }
    void ToString(bool, bool, char* out) const override { out[0] = '\0'; }

private:
    ~ForeignTimecode() = default;
};

TEST(Allocators, LinkageCheckAnswersTrue)
{
    EXPECT_TRUE(ZuApiTestLinkage());
}

// One timecode case: the field and interlace flag passed to the allocator, and the label expected
// back.
struct TimecodeCase
{
    uint8_t field;
    bool interlaced;
    const char* label; // null: no object
};

class TimecodeAllocatorTest : public ::testing::TestWithParam<TimecodeCase>
{
};

TEST_P(TimecodeAllocatorTest, FieldDecidesObjectAndLabel)
{
    const TimecodeCase& c = GetParam();
    // Hours 10, minutes 0 and seconds 75 come back as 10:01:15, so seconds carry into minutes.
    const auto timecode = Own(ZuTimecodeAllocator(10, 0, 75, 5, c.field, false, c.interlaced));
    if (c.label == nullptr)
    {
        EXPECT_EQ(timecode, nullptr);
        return;
    }
    ASSERT_NE(timecode, nullptr);
    EXPECT_EQ(Label(*timecode), c.label);
}

// Field 0 gives -A whatever the interlace flag is. Field 1 gives -B only when interlaced. Fields 2
// and 255 give no object.
INSTANTIATE_TEST_SUITE_P(Fields, TimecodeAllocatorTest,
                         ::testing::Values(TimecodeCase{0, false, "10:01:15:05-A"},
                                           TimecodeCase{1, true, "10:01:15:05-B"},
                                           TimecodeCase{1, false, "10:01:15:05-A"},
                                           TimecodeCase{2, true, nullptr},
                                           TimecodeCase{255, false, nullptr}));

TEST(Allocators, TimePointFromCalendarFields)
{
    // Arguments run from milliseconds up to the year. 45 ms, 9 s, 8 min and 7 h on 5 March 2024
    // come to 1709622489045 ms after the epoch.
    const auto point = Own(ZuTimePointAllocator(45, 9, 8, 7, 5, 3, 2024));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetMillisecondsSinceEpoch(), 1709622489045);
    // 1 January 1969 gives 0 rather than a negative count.
    EXPECT_EQ(Own(ZuTimePointAllocator(0, 0, 0, 0, 1, 1, 1969))->GetMillisecondsSinceEpoch(), 0);
    EXPECT_EQ(Own(ZuTimePointAllocatorDefault())->GetMillisecondsSinceEpoch(), 0);
}

TEST(Allocators, RangesCopyTheirEndsAndRefuseNullOrForeign)
{
    const auto start = Own(ZuTimecodeAllocator(1, 0, 0, 0, 0, false, false));
    const auto end = Own(ZuTimecodeAllocator(2, 0, 0, 0, 0, false, false));
    const auto range = Own(ZuTimecodeRangeAllocator(start.get(), end.get()));
    ASSERT_NE(range, nullptr);
    // Changing the source end after building leaves the range's end at hour 2, so the range keeps
    // its own ends.
    end->SetHours(3);
    EXPECT_EQ(range->GetEnd()->GetHours(), 2);

    const OwnedPtr<time::ITimecode> foreign(new ForeignTimecode());
    // A foreign end or a null end makes the range allocator return null.
    EXPECT_EQ(Own(ZuTimecodeRangeAllocator(start.get(), foreign.get())), nullptr);
    EXPECT_EQ(Own(ZuTimecodeRangeAllocator(nullptr, end.get())), nullptr);

    const auto first = Own(ZuTimePointAllocator(0, 0, 0, 0, 2, 1, 1970));
    const auto last = Own(ZuTimePointAllocator(0, 0, 0, 0, 3, 1, 1970));
    const auto points = Own(ZuTimePointRangeAllocator(first.get(), last.get()));
    ASSERT_NE(points, nullptr);
    // With ends on 2 and 3 January 1970, the end is two days in, 172800000 ms.
    EXPECT_EQ(points->GetEnd()->GetMillisecondsSinceEpoch(), 2 * 86400000);
    EXPECT_EQ(Own(ZuTimePointRangeAllocator(first.get(), nullptr)), nullptr);
    EXPECT_EQ(Own(ZuTimePointRangeAllocatorDefault())->GetStart()->GetMillisecondsSinceEpoch(), 0);
}

TEST(Allocators, SlateTextsAreCutAtMaximumOrNul)
{
    // Exactly four bytes without a terminator: reading past them would be caught by the sanitizer.
    const auto unterminated = std::make_unique<char[]>(4);
    std::memcpy(unterminated.get(), "Show", 4);

    // Each text comes with a maximum length. "ProjectTen" with 4 gives "Proj". A null text gives
    // an empty one. "Seq\0uence" with 9 stops at the NUL as "Seq". A length of 100 keeps all of
    // "Shot (1)". "Author" with 0 gives an empty text.
    const auto slate =
        Own(ZuSlateAllocator("ProjectTen", 4, nullptr, 10, "Seq\0uence", 9, "Shot (1)", 100, 7, "2024-03-05",
                             10, "", 0, unterminated.get(), 4, "Author", 0, "Comment", 7));
    ASSERT_NE(slate, nullptr);
    EXPECT_STREQ(slate->GetProject(), "Proj");
    EXPECT_STREQ(slate->GetEpisode(), "");
    EXPECT_STREQ(slate->GetSequence(), "Seq");
    EXPECT_STREQ(slate->GetShot(), "Shot (1)");
    EXPECT_EQ(slate->GetTakeNumber(), 7);
    EXPECT_STREQ(slate->GetDate(), "2024-03-05");
    EXPECT_STREQ(slate->GetShow(), "Show");
    EXPECT_STREQ(slate->GetAuthor(), "");
    EXPECT_STREQ(slate->GetUserComment(), "Comment");

    const auto empty = Own(ZuSlateAllocatorDefault());
    EXPECT_STREQ(empty->GetProject(), "");
    EXPECT_EQ(empty->GetTakeNumber(), 0);
}

TEST(Allocators, MediaSourceNeedsTypeAndVersion)
{
    // A null name becomes empty and "Main camera" with length 4 becomes "Main". The id and track
    // count start at 0, and metadata is present.
    const auto source = Own(ZuMediaSourceAllocator("ZuviCamera", 10, "1", 1, nullptr, 5, "Main camera", 4));
    ASSERT_NE(source, nullptr);
    EXPECT_STREQ(source->GetType(), "ZuviCamera");
    EXPECT_STREQ(source->GetVersion(), "1");
    EXPECT_STREQ(source->GetName(), "");
    EXPECT_STREQ(source->GetDescription(), "Main");
    EXPECT_EQ(source->GetId(), 0);
    EXPECT_EQ(source->GetTrackCount(), 0u);
    EXPECT_NE(source->GetMetadata(), nullptr);

    // A null version or a null type gives no object, unlike a null name.
    EXPECT_EQ(Own(ZuMediaSourceAllocator("ZuviCamera", 10, nullptr, 1, "n", 1, "d", 1)), nullptr);
    EXPECT_EQ(Own(ZuMediaSourceAllocator(nullptr, 0, "1", 1, "n", 1, "d", 1)), nullptr);
}

TEST(Allocators, NewInstanceOfSessionTakeIsDefaultTake)
{
    const auto take = Own(ZuTakeAllocatorForSession(1234, "Demo project", 4));
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->GetSessionId(), 1234);
    EXPECT_STREQ(take->GetProject(), "Demo");
    EXPECT_STREQ(take->GetId(), "00000000-0000-0000-0000-000000000000");

    // NewInstance gives a default take rather than a copy. It has session 0 and an empty project,
    // and it equals a take from the plain allocator.
    const OwnedPtr<zu::utility::IObject> fresh(take->NewInstance());
    const auto* freshTake = dynamic_cast<const take::ITake*>(fresh.get());
    ASSERT_NE(freshTake, nullptr);
    EXPECT_EQ(freshTake->GetSessionId(), 0);
    EXPECT_STREQ(freshTake->GetProject(), "");
    EXPECT_FALSE(fresh->Equals(take.get()));
    EXPECT_TRUE(fresh->Equals(Own(ZuTakeAllocator()).get()));

    // Copies between wrappers run the model class's own operations.
    ASSERT_TRUE(fresh->CopyFrom(take.get()));
    EXPECT_TRUE(fresh->Equals(take.get()));
}

TEST(Allocators, NewInstanceOfEveryWrapperIsDefault)
{
    const std::vector<zu::utility::IObject*> objects = {
        ZuTimePointAllocator(1, 2, 3, 4, 5, 6, 2020),
        ZuTimePointRangeAllocatorDefault(),
        ZuTimecodeAllocator(1, 2, 3, 4, 1, true, true),
        ZuTimecodeRangeAllocatorDefault(),
        ZuSlateAllocator("p", 1, "e", 1, "s", 1, "h", 1, 3, "d", 1, "c", 1, "w", 1, "a", 1, "u", 1),
        ZuMediaSourceAllocator("t", 1, "v", 1, "n", 1, "d", 1),
        ZuTakeAllocator(),
        ZuTakeCollectionAllocator(),
        ZuContextDefaultAllocator(),
        ZuContextCollectionAllocator()};
    for (zu::utility::IObject* object : objects)
    {
        ASSERT_NE(object, nullptr);
        // Owned once it is known to be non-null, so it is released when the iteration ends, even
        // if a later assertion returns early.
        const OwnedPtr<zu::utility::IObject> owned(object);
        // A fresh instance must equal its own fresh instance and carry the original's type id,
        // whatever values the original had.
        const OwnedPtr<zu::utility::IObject> fresh(object->NewInstance());
        ASSERT_NE(fresh, nullptr);
        const OwnedPtr<zu::utility::IObject> again(fresh->NewInstance());
        EXPECT_TRUE(fresh->Equals(again.get())) << object->GetTypeInfo().name;
        EXPECT_EQ(fresh->GetTypeInfo().id, object->GetTypeInfo().id);
    }
}

TEST(Allocators, DefaultContextHasModeTwoAndNoRanges)
{
    const auto context = Own(ZuContextDefaultAllocator());
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetRetargetMode(), 2);
    EXPECT_EQ(context->GetRetargetSensorWidth(), 0.0);
    EXPECT_EQ(context->GetRetargetFilmOffsetY(), 0.0);
    EXPECT_EQ(context->GetTimecodeRange(), nullptr);
    EXPECT_EQ(context->GetTimePointRange(), nullptr);
}

TEST(Allocators, EnumeratorsWalkTheSourceLists)
{
    const auto source = Own(ZuMediaSourceAllocator("ZuviCamera", 10, "1", 1, "", 0, "", 0));
    source->AddTrack("Camera");
    source->AddTrack("PointCloud");
    // Current is valid before any MoveNext. MoveNext gives true on reaching the second track and
    // false once past the last.
    std::unique_ptr<zu::utility::IEnumerator<const char*>> tracks(ZuTrackEnumeratorAllocator(source.get()));
    ASSERT_NE(tracks, nullptr);
    EXPECT_STREQ(tracks->Current(), "Camera");
    EXPECT_TRUE(tracks->MoveNext());
    EXPECT_STREQ(tracks->Current(), "PointCloud");
    EXPECT_FALSE(tracks->MoveNext());

    const auto take = Own(ZuTakeAllocator());
    take->AddMediaSource(source.get());
    std::unique_ptr<zu::utility::IEnumerator<take::IMediaSource*>> sources(
        ZuMediaSourceEnumeratorAllocator(take.get()));
    ASSERT_NE(sources, nullptr);
    ASSERT_NE(sources->Current(), nullptr);
    EXPECT_STREQ(sources->Current()->GetType(), "ZuviCamera");

    const auto takes = Own(ZuTakeCollectionAllocator());
    takes->Add(take.get());
    std::unique_ptr<zu::utility::IEnumerator<take::ITake*>> walk(ZuTakeEnumeratorAllocator(takes.get()));
    ASSERT_NE(walk, nullptr);
    ASSERT_NE(walk->Current(), nullptr);
    EXPECT_EQ(walk->Current()->GetMediaSourceCount(), 1u);

    const auto contexts = Own(ZuContextCollectionAllocator());
    std::unique_ptr<zu::utility::IEnumerator<take::IContext*>> none(
        ZuContextEnumeratorAllocator(contexts.get()));
    ASSERT_NE(none, nullptr);
    // On an empty collection, Current gives null.
    EXPECT_EQ(none->Current(), nullptr);

    // Every enumerator allocator returns null for a null owner.
    EXPECT_EQ(ZuTrackEnumeratorAllocator(nullptr), nullptr);
    EXPECT_EQ(ZuMediaSourceEnumeratorAllocator(nullptr), nullptr);
    EXPECT_EQ(ZuTakeEnumeratorAllocator(nullptr), nullptr);
    EXPECT_EQ(ZuContextEnumeratorAllocator(nullptr), nullptr);
}

} // namespace
