/*
 * Typed tests run the same identity, copy, comparison and cloning checks over the four time
 * classes. For each class, ObjectTraits supplies its interface, a different time class to pass
 * where the wrong type is expected, the type name it must report, and a sample value unequal to a
 * default-constructed one. The fixture exposes nothing but these traits, so covering another class
 * takes a specialization plus an entry in TimeTypes.
 */
#include <string>

#include <gtest/gtest.h>

#include "time/TimePointRange.h"
#include "time/TimecodeRange.h"
#include "zu/utility/Clone.h"
#include "zu/utility/OwnedPtr.h"
#include "zu/utility/TypeInfo.h"

namespace zu::time
{
namespace
{

template <class T>
struct ObjectTraits;

template <>
struct ObjectTraits<Timecode>
{
    using Interface = ITimecode;
    using Other = TimePoint;
    static constexpr const char* kName = "zu::time::Timecode";
    static Timecode Sample()
    {
        return Timecode(uint16_t{1}, uint16_t{2}, 3u, uint8_t{4}, uint8_t{1}, true, true);
    }
};

template <>
struct ObjectTraits<TimecodeRange>
{
    using Interface = ITimecodeRange;
    using Other = Timecode;
    static constexpr const char* kName = "zu::time::TimecodeRange";
    static TimecodeRange Sample()
    {
        return TimecodeRange(ObjectTraits<Timecode>::Sample(),
                             Timecode(int32_t{5}, 6, int64_t{7}, 8, 0, false, false));
    }
};

template <>
struct ObjectTraits<TimePoint>
{
    using Interface = ITimePoint;
    using Other = Timecode;
    static constexpr const char* kName = "zu::time::TimePoint";
    static TimePoint Sample() { return TimePoint(1709622489045); }
};

template <>
struct ObjectTraits<TimePointRange>
{
    using Interface = ITimePointRange;
    using Other = TimePoint;
    static constexpr const char* kName = "zu::time::TimePointRange";
    static TimePointRange Sample() { return TimePointRange(TimePoint(100), TimePoint(200)); }
};

template <class T>
class TimeObject : public testing::Test
{
protected:
    using Traits = ObjectTraits<T>;
};

using TimeTypes = testing::Types<Timecode, TimecodeRange, TimePoint, TimePointRange>;
TYPED_TEST_SUITE(TimeObject, TimeTypes);

TYPED_TEST(TimeObject, ReportsTheIdentityOfItsInterface)
{
    using Traits = typename TestFixture::Traits;
    const TypeParam object;
    const utility::TypeInfo& info = object.GetTypeInfo();
    EXPECT_EQ(std::string(info.name), Traits::kName);
    EXPECT_EQ(info.id, utility::TypeNameId(Traits::kName));
    // The object's type info must be the same record that TypeInfoOf returns for its interface,
    // carrying the class name and the id that TypeNameId derives from that name.
    EXPECT_EQ(&info, &utility::TypeInfoOf<typename Traits::Interface>());
}

TYPED_TEST(TimeObject, CopiesAndComparesOnlyItsOwnClass)
{
    using Traits = typename TestFixture::Traits;
    TypeParam target;
    const TypeParam sample = Traits::Sample();
    const typename Traits::Other other;

    // CopyFrom and Equals accept the object itself but refuse null and any other class, returning
    // false. The target still equals a default value afterwards, so a refusal changes nothing.
    EXPECT_TRUE(target.CopyFrom(&target));
    EXPECT_TRUE(target.Equals(&target));
    EXPECT_FALSE(target.CopyFrom(nullptr));
    EXPECT_FALSE(target.Equals(nullptr));
    EXPECT_FALSE(target.CopyFrom(&other));
    EXPECT_FALSE(target.Equals(&other));
    const TypeParam defaultValue;
    EXPECT_TRUE(target.Equals(&defaultValue));

    // The sample must differ from a default value, and after the copy equality holds in both
    // directions.
    EXPECT_FALSE(target.Equals(&sample));
    EXPECT_TRUE(target.CopyFrom(&sample));
    EXPECT_TRUE(target.Equals(&sample));
    EXPECT_TRUE(sample.Equals(&target));
}

TYPED_TEST(TimeObject, NewInstanceIsADefaultValueAndClonesCopy)
{
    using Traits = typename TestFixture::Traits;
    const TypeParam sample = Traits::Sample();

    // NewInstance yields a default-constructed object of the same class, not a copy of the sample,
    // while CloneAs copies the sample. OwnedPtr owns both results.
    const utility::OwnedPtr<utility::IObject> fresh(sample.NewInstance());
    ASSERT_NE(fresh, nullptr);
    const TypeParam defaultValue;
    EXPECT_TRUE(fresh->Equals(&defaultValue));

    const utility::OwnedPtr<typename Traits::Interface> clone(
        utility::CloneAs<typename Traits::Interface>(&sample));
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->Equals(&sample));
}

} // namespace
} // namespace zu::time
