/*
 * Tests Context's retarget settings and optional ranges, then runs one typed suite over
 * TakeCollection and ContextCollection. Each traits struct names the collection, its element and
 * interface types, and a foreign class that must be refused. It also gives the expected type name
 * and a factory that makes distinguishable elements. The typed tests cover add, remove, index and
 * enumeration, refusal of foreign or null elements, copying, and equality that depends on
 * position. A log capture checks which refusals are logged.
 */
#include "take/Collections.h"
#include "take/Context.h"
#include "time/TimePointRange.h"
#include "time/TimecodeRange.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace zu::dlvo::take
{
namespace
{

using LogRecorder = zu::testing::LogCapture;

time::TimecodeRange SomeTimecodes()
{
    return time::TimecodeRange(time::Timecode(1, 0, int64_t{0}, 0, 0, false, false),
                               time::Timecode(2, 0, int64_t{0}, 0, 0, false, false));
}

TEST(ContextTest, DefaultContext)
{
    const Context context;
    // A default context uses retarget mode 2, zero sensor size and film offset, and no ranges.
    EXPECT_EQ(context.GetRetargetMode(), 2);
    EXPECT_EQ(context.GetRetargetSensorWidth(), 0.0);
    EXPECT_EQ(context.GetRetargetSensorHeight(), 0.0);
    EXPECT_EQ(context.GetRetargetFilmOffsetX(), 0.0);
    EXPECT_EQ(context.GetRetargetFilmOffsetY(), 0.0);
    EXPECT_EQ(context.GetTimecodeRange(), nullptr);
    EXPECT_EQ(context.GetTimePointRange(), nullptr);
    EXPECT_STREQ(context.GetTypeInfo().name, "zu::dlvo::take::Context");
}

TEST(ContextTest, PairSettersSetBothValues)
{
    Context context;
    context.SetRetargetSensorSize(36, 24);
    context.SetRetargetFilmOffset(0.5, -0.25);
    EXPECT_EQ(context.GetRetargetSensorWidth(), 36);
    EXPECT_EQ(context.GetRetargetSensorHeight(), 24);
    EXPECT_EQ(context.GetRetargetFilmOffsetX(), 0.5);
    EXPECT_EQ(context.GetRetargetFilmOffsetY(), -0.25);
}

TEST(ContextTest, RangePresenceDecidesEqualityAndCopyRemovesAbsentRanges)
{
    Context withRange;
    const time::TimecodeRange timecodes = SomeTimecodes();
    withRange.SetTimecodeRange(&timecodes);
    ASSERT_NE(withRange.GetTimecodeRange(), nullptr);
    EXPECT_EQ(*withRange.GetTimecodeRange(), timecodes);

    const Context without;
    EXPECT_FALSE(withRange.Equals(&without));
    // Copying from a context without a range clears the existing range instead of keeping it,
    // after which the two compare equal.
    ASSERT_TRUE(withRange.CopyFrom(&without));
    EXPECT_EQ(withRange.GetTimecodeRange(), nullptr);
    EXPECT_TRUE(withRange.Equals(&without));

    Context target;
    const time::TimePointRange points{time::TimePoint(1), time::TimePoint(2)};
    withRange.SetTimePointRange(&points);
    // The source now holds no timecode range and a time-point range, and the copy must reproduce
    // both states to compare equal.
    ASSERT_TRUE(target.CopyFrom(&withRange));
    ASSERT_NE(target.GetTimePointRange(), nullptr);
    EXPECT_TRUE(target.Equals(&withRange));
}

TEST(ContextTest, RangeSettersRefuseOtherClasses)
{
    Context context;
    const time::TimecodeRange timecodes = SomeTimecodes();
    LogRecorder recorder;
    // A timecode range handed through the time-point slot, as a caller holding only IObject pointers can.
    context.SetTimePointRange(
        dynamic_cast<const time::ITimePointRange*>(static_cast<const utility::IObject*>(&timecodes)));
    context.SetTimecodeRange(nullptr);
    EXPECT_EQ(context.GetTimePointRange(), nullptr);
    EXPECT_EQ(context.GetTimecodeRange(), nullptr);
    const auto records = recorder.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0],
              (zu::testing::CapturedLog{log::Level::Warning, "zu::dlvo::take::Context::SetTimePointRange",
                                        "Cast failed"}));
    EXPECT_EQ(records[1].context, "zu::dlvo::take::Context::SetTimecodeRange");
}

// Empty fixture; the type parameter is one of the traits structs below.
template <class Collection>
class CollectionTest : public ::testing::Test
{
};

struct TakeCollectionTraits
{
    using Collection = TakeCollection;
    using Element = Take;
    using IElement = ITake;
    using Foreign = Context;
    static constexpr const char* name = "zu::dlvo::take::TakeCollection";
    // The number makes each take distinct, so Equals can tell elements apart.
    static Element Make(int i) { return Take(i, "p"); }
};

struct ContextCollectionTraits
{
    using Collection = ContextCollection;
    using Element = Context;
    using IElement = IContext;
    using Foreign = Take;
    static constexpr const char* name = "zu::dlvo::take::ContextCollection";
    // The retarget mode is the only field changed, which is enough to make contexts differ.
    static Element Make(int i)
    {
        Context context;
        context.SetRetargetMode(static_cast<uint8_t>(i));
        return context;
    }
};

using CollectionKinds = ::testing::Types<TakeCollectionTraits, ContextCollectionTraits>;
TYPED_TEST_SUITE(CollectionTest, CollectionKinds);

TYPED_TEST(CollectionTest, AddRemoveAndEnumerate)
{
    using Traits = TypeParam;
    typename Traits::Collection collection;
    EXPECT_STREQ(collection.GetTypeInfo().name, Traits::name);
    const auto first = Traits::Make(1), second = Traits::Make(2), third = Traits::Make(3);
    collection.Add(&first);
    collection.Add(&second);
    collection.Add(&third);
    // Removing index 1 drops the second element, while index 5 is out of range and is ignored,
    // leaving a count of 2.
    collection.RemoveAt(1);
    collection.RemoveAt(5);
    ASSERT_EQ(collection.GetCount(), 2u);
    EXPECT_TRUE(collection.GetAt(0)->Equals(&first));
    EXPECT_TRUE(collection.GetAt(1)->Equals(&third));
    // Indexing past the end gives nullptr rather than throwing.
    EXPECT_EQ(collection.GetAt(2), nullptr);

    // std::as_const picks the const overload. Its enumerator starts on the first element, moves
    // once to the second, then returns false and yields nullptr past the end.
    const std::unique_ptr<utility::IEnumerator<const typename Traits::IElement*>> elements(
        std::as_const(collection).CreateEnumerator());
    EXPECT_EQ(elements->Current(), collection.GetAt(0));
    EXPECT_TRUE(elements->MoveNext());
    EXPECT_FALSE(elements->MoveNext());
    EXPECT_EQ(elements->Current(), nullptr);
}

TYPED_TEST(CollectionTest, AddOfAnotherClassThrowsAndLogsNothing)
{
    using Traits = TypeParam;
    typename Traits::Collection collection;
    const auto first = Traits::Make(1);
    collection.Add(&first);
    const typename Traits::Foreign foreign;
    LogRecorder recorder;
    using IElement = typename Traits::IElement;
    // Unlike Context's range setters, which log and carry on, a foreign or null element throws
    // std::bad_cast and logs nothing; the count stays at 1.
    EXPECT_THROW(
        collection.Add(dynamic_cast<const IElement*>(static_cast<const utility::IObject*>(&foreign))),
        std::bad_cast);
    EXPECT_THROW(collection.Add(nullptr), std::bad_cast);
    EXPECT_EQ(collection.GetCount(), 1u);
    EXPECT_TRUE(recorder.Records().empty());
}

TYPED_TEST(CollectionTest, CopyAndEquality)
{
    using Traits = TypeParam;
    typename Traits::Collection source(
        std::vector<typename Traits::Element>{Traits::Make(1), Traits::Make(2)});
    typename Traits::Collection target;
    EXPECT_FALSE(target.Equals(&source));
    ASSERT_TRUE(target.CopyFrom(&source));
    EXPECT_TRUE(target.Equals(&source));
    // target becomes [2, 2] against the source's [1, 2], so equality fails.
    target.RemoveAt(0);
    target.Add(source.GetAt(1));
    EXPECT_FALSE(target.Equals(&source)) << "order matters";
    const typename Traits::Foreign foreign;
    // CopyFrom of another class reports false.
    EXPECT_FALSE(target.CopyFrom(&foreign));
}

} // namespace
} // namespace zu::dlvo::take
