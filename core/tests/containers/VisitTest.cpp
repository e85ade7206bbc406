/*
 * Checks how TryConvertTo hands a value to a strict mock visitor and how the outcome is reported.
 * For text, the read operation's result goes into visitor.success and the call returns true.
 * Scalars, compounds and typeless vectors return the operation's result directly. Pointer-labelled
 * values, void values, empty shared values and a null pointer trigger no operation and return
 * false.
 */
#include "MockVisitor.h"
#include "ValueFactory.h"
#include "containers/Cast.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zu::containers
{
namespace
{

using namespace test;
using test::MockVisitor;
using ::testing::_;
using ::testing::Return;
using ::testing::StrictMock;

TEST(Visit, TextReportsThroughTheFlag)
{
    StrictMock<MockVisitor> visitor;
    EXPECT_CALL(visitor, ReadString(_)).WillOnce(Return(false));
    const OwnedPtr<ISharedTypelessObject> value = Share(MakeText("x"));
    // Returns true although ReadString returned false; that false is visible only through success.
    EXPECT_TRUE(TryConvertTo(value.get(), visitor));
    EXPECT_FALSE(visitor.success);
}

TEST(Visit, ScalarsReportTheOperationResult)
{
    StrictMock<MockVisitor> visitor;
    EXPECT_CALL(visitor, ReadBool(_)).WillOnce(Return(false));
    const OwnedPtr<IUniqueTypelessObject> value = MakeTrivial(true);
    // Here the false comes back as the result, and success is expected to stay true.
    EXPECT_FALSE(TryConvertTo(value.get(), visitor));
    EXPECT_TRUE(visitor.success);
}

TEST(Visit, OperationsWriteTheStoredValueInPlace)
{
    StrictMock<MockVisitor> visitor;
    EXPECT_CALL(visitor, ReadInt32(_))
        .WillOnce(
            [](int32_t& stored)
            {
                stored = 7;
                return true;
            });
    const OwnedPtr<ISharedTypelessObject> value = Share(MakeTrivial<int32_t>(1));
    const OwnedPtr<ISharedTypelessObject> sharer(value->Share());
    EXPECT_TRUE(TryConvertTo(sharer.get(), visitor));
    EXPECT_EQ(Cast<int32_t>(value.get()), 7);
}

TEST(Visit, ContainersOtherThanTextAndWideVectorsReportTheOperationResult)
{
    StrictMock<MockVisitor> visitor;
    EXPECT_CALL(visitor, ReadCompound(_)).WillOnce(Return(false));
    EXPECT_CALL(visitor, ReadTypelessVector(_)).WillOnce(Return(true));
    const OwnedPtr<IUniqueTypelessObject> compound = MakeCompoundHolding();
    const OwnedPtr<IUniqueTypelessObject> list = MakeTypelessVectorHolding();
    EXPECT_FALSE(TryConvertTo(compound.get(), visitor));
    EXPECT_TRUE(TryConvertTo(list.get(), visitor));
    // Neither call touches success, even the one whose operation returned false.
    EXPECT_TRUE(visitor.success);
}

TEST(Visit, KindsWithoutOperationCallNothing)
{
    StrictMock<MockVisitor> visitor;
    // int64_t bytes labelled as int32_t*; no read operation is expected for a pointer record.
    const OwnedPtr<IUniqueTypelessObject> pointer = MakeTrivial<int64_t>(0, utility::TypeInfoOf<int32_t*>());
    const OwnedPtr<IUniqueTypelessObject> trivialVoid(ZuUniqueTypelessTrivialObjectAllocator_4());
    const OwnedPtr<ISharedTypelessObject> emptyShared(ZuSharedTypelessObjectAllocator());
    EXPECT_FALSE(TryConvertTo(pointer.get(), visitor));
    EXPECT_FALSE(TryConvertTo(trivialVoid.get(), visitor));
    EXPECT_FALSE(TryConvertTo(emptyShared.get(), visitor));
    // A null pointer is accepted and returns false without a call.
    EXPECT_FALSE(TryConvertTo(static_cast<ITypelessObject*>(nullptr), visitor));
    EXPECT_TRUE(visitor.success);
}

} // namespace
} // namespace zu::containers
