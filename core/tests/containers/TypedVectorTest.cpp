/*
 * Runs four checks over each of the ten vector element types. A vector built from three sample
 * elements is wrapped in a shared value. It is then cast back to a std::vector, written to text
 * and parsed back with FromText, described by GetVectorInfo, and passed to a strict mock visitor
 * through TryConvertTo. SampleElements supplies both the stored elements and the expected ones, so
 * every comparison is against the same list the value was built from. The uint8_t case is expected
 * to report the int8_t element name and to take the Int8 read operation.
 */
#include "MockVisitor.h"
#include "ValueFactory.h"
#include "containers/Cast.h"
#include "containers/FromText.h"
#include "containers/VectorInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace zu::containers
{
namespace
{

using namespace test;
using ::testing::_;
using ::testing::Return;
using ::testing::StrictMock;

template <class E>
std::vector<E> SampleElements()
{
    // Floating types use -1.5, 0 and 2.25, which binary floating point holds exactly, so the text
    // round trip can compare with ==. Integer types use lowest and max to cover the extremes of
    // each width, e.g. -128 and 127 for int8_t.
    if constexpr (std::is_floating_point_v<E>)
        return {E(-1.5), E(0), E(2.25)};
    else
        return {std::numeric_limits<E>::lowest(), E{0}, std::numeric_limits<E>::max()};
}

template <class E>
OwnedPtr<ISharedTypelessObject> SampleValue()
{
    // The vector is owned here while elements are pushed; MakeHolding then takes it over, and
    // Share wraps that unique value in a shared one.
    OwnedPtr<ITypedVectorObject<E>> vector(AllocateVector<E>());
    for (E element : SampleElements<E>())
    {
        vector->PushBack(element);
    }
    return Share(MakeHolding(std::move(vector)));
}

// E.g. uint8_t expects "int8_t", while int32_t expects its own record's name.
template <class E>
const char* ExpectedElementName()
{
    // Both 8-bit vectors carry the signed one's identity.
    return std::is_same_v<E, uint8_t> ? "int8_t" : utility::TypeInfoOf<E>().name;
}

template <class E>
class TypedVectorValue : public ::testing::Test
{
};

using ElementTypes =
    ::testing::Types<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double>;
TYPED_TEST_SUITE(TypedVectorValue, ElementTypes);

TYPED_TEST(TypedVectorValue, CastsToItsOwnElementTypeUnchanged)
{
    const OwnedPtr<ISharedTypelessObject> value = SampleValue<TypeParam>();
    EXPECT_EQ(Cast<std::vector<TypeParam>>(value.get()), SampleElements<TypeParam>());
}

TYPED_TEST(TypedVectorValue, TextFormReadsBack)
{
    const OwnedPtr<ISharedTypelessObject> value = SampleValue<TypeParam>();
    std::vector<TypeParam> readBack;
    FromText(Cast<std::string>(value.get()), readBack);
    EXPECT_EQ(readBack, SampleElements<TypeParam>());
}

TYPED_TEST(TypedVectorValue, IsDescribedByItsElementType)
{
    const OwnedPtr<ISharedTypelessObject> value = SampleValue<TypeParam>();
    const VectorInfo info = GetVectorInfo(value.get());
    EXPECT_TRUE(info.isVector);
    EXPECT_EQ(info.count, 3u);
    EXPECT_STREQ(info.elementType.name, ExpectedElementName<TypeParam>());
    // The id is compared with TypeNameId of the expected name, so a uint8_t vector must carry the
    // same id as an int8_t one.
    EXPECT_EQ(info.elementType.id, utility::TypeNameId(ExpectedElementName<TypeParam>()));
}

template <class E>
void ExpectVectorOperation(MockVisitor& visitor)
{
    // Both 8-bit types expect ReadInt8Vector, since no unsigned 8-bit read is expected. Every
    // branch returns false, so the test can see whether that false comes back as the result or
    // lands in the flag.
    if constexpr (std::is_same_v<E, int8_t> || std::is_same_v<E, uint8_t>)
        EXPECT_CALL(visitor, ReadInt8Vector(_)).WillOnce(Return(false));
    else if constexpr (std::is_same_v<E, int16_t>)
        EXPECT_CALL(visitor, ReadInt16Vector(_)).WillOnce(Return(false));
    else if constexpr (std::is_same_v<E, uint16_t>)
        EXPECT_CALL(visitor, ReadUInt16Vector(_)).WillOnce(Return(false));
    else if constexpr (std::is_same_v<E, int32_t>)
        EXPECT_CALL(visitor, ReadInt32Vector(_)).WillOnce(Return(false));
    else if constexpr (std::is_same_v<E, uint32_t>)
        EXPECT_CALL(visitor, ReadUInt32Vector(_)).WillOnce(Return(false));
    else if constexpr (std::is_same_v<E, int64_t>)
        EXPECT_CALL(visitor, ReadInt64Vector(_)).WillOnce(Return(false));
    else if constexpr (std::is_same_v<E, uint64_t>)
        EXPECT_CALL(visitor, ReadUInt64Vector(_)).WillOnce(Return(false));
    else if constexpr (std::is_same_v<E, float>)
        EXPECT_CALL(visitor, ReadFloatVector(_)).WillOnce(Return(false));
    else
        EXPECT_CALL(visitor, ReadDoubleVector(_)).WillOnce(Return(false));
}

// The 8-bit vectors report the operation's result; the wider ones report it through the flag.
TYPED_TEST(TypedVectorValue, VisitCallsTheOperationOfItsKind)
{
    constexpr bool eightBit = sizeof(TypeParam) == 1;
    // StrictMock makes any read call other than the one expected fail the test.
    StrictMock<MockVisitor> visitor;
    ExpectVectorOperation<TypeParam>(visitor);
    const OwnedPtr<ISharedTypelessObject> value = SampleValue<TypeParam>();
    // For 8-bit types the mock's false is the return value and success is expected true. For wider
    // types TryConvertTo returns true and the false appears in success.
    EXPECT_EQ(TryConvertTo(value.get(), visitor), !eightBit);
    EXPECT_EQ(visitor.success, eightBit);
}

} // namespace
} // namespace zu::containers
