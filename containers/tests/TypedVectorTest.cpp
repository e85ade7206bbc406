/*
 * Runs one typed test suite over the ten typed vectors, int8_t through double. Kind pairs an
 * element type with its allocator, and the TypedVector fixture builds vectors from int lists and
 * copies their elements out for comparison. The suite covers empty storage, signed index checks,
 * out-of-range writes that reach nothing, Clear, copy, equality and NewInstance. The plain tests
 * that follow show that equality follows each element type's own == rules, and that vectors of
 * different classes never mix, including the two byte vectors that share an id.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "TestValues.h"

namespace zu::containers::test
{
namespace
{

// Because the allocator is a template argument, each entry of VectorKinds is its own type and can
// serve as a TYPED_TEST's TypeParam.
template <typename T, ITypedVectorObject<T>* (*Allocate)()>
struct Kind
{
    using Element = T;
    // The allocator's raw pointer is wrapped at once so the vector is released when the test ends.
    static OwnedPtr<ITypedVectorObject<T>> New() { return OwnedPtr<ITypedVectorObject<T>>(Allocate()); }
};

using VectorKinds = ::testing::Types<
    Kind<std::int8_t, &ZuInt8VectorObjectAllocator>, Kind<std::uint8_t, &ZuUInt8VectorObjectAllocator>,
    Kind<std::int16_t, &ZuInt16VectorObjectAllocator>, Kind<std::uint16_t, &ZuUInt16VectorObjectAllocator>,
    Kind<std::int32_t, &ZuInt32VectorObjectAllocator>, Kind<std::uint32_t, &ZuUInt32VectorObjectAllocator>,
    Kind<std::int64_t, &ZuInt64VectorObjectAllocator>, Kind<std::uint64_t, &ZuUInt64VectorObjectAllocator>,
    Kind<float, &ZuFloatVectorObjectAllocator>, Kind<double, &ZuDoubleVectorObjectAllocator>>;

template <class K>
class TypedVector : public ::testing::Test
{
protected:
    using T = typename K::Element;

    // The values are ints so one brace list serves every element type. The tests only pass small
    // values, such as 1 to 9, which cast exactly to all ten types.
    static OwnedPtr<ITypedVectorObject<T>> Make(std::initializer_list<int> values)
    {
        auto vector = K::New();
        for (int value : values)
        {
            vector->PushBack(static_cast<T>(value));
        }
        return vector;
    }

    static std::vector<T> Contents(const ITypedVectorObject<T>& vector)
    {
        // Copies the range [Data, Data + Size) into a std::vector so whole contents compare in one
        // EXPECT_EQ. With Size 0 the range is empty.
        return std::vector<T>(vector.Data(), vector.Data() + vector.Size());
    }
};
TYPED_TEST_SUITE(TypedVector, VectorKinds);

// A new vector allocates nothing, so Data is null. Get and At at index 0 still return 0, and Erase
// of an index that does not exist returns false.
TYPED_TEST(TypedVector, NewVectorHasNoStorage)
{
    const auto vector = TypeParam::New();
    EXPECT_EQ(vector->Size(), 0u);
    EXPECT_EQ(vector->Data(), nullptr);
    EXPECT_EQ(vector->Get(0), 0);
    EXPECT_EQ(vector->At(0), 0);
    EXPECT_FALSE(vector->Erase(0));
}

// Indexes are signed, so both -1 and Size are outside and Get gives 0 for them. In {1, 2, 3},
// index 2 is the last element, 3.
TYPED_TEST(TypedVector, IndexesOutsideTheElementsAreRefused)
{
    using T = typename TypeParam::Element;
    const auto vector = this->Make({1, 2, 3});
    EXPECT_EQ(vector->Get(-1), 0);
    EXPECT_EQ(vector->Get(3), 0);
    EXPECT_EQ(vector->Get(2), 3);
    EXPECT_FALSE(vector->Erase(-1));
    EXPECT_FALSE(vector->Erase(3));
    // Erasing index 0 shifts the rest down, so {1, 2, 3} becomes {2, 3}.
    EXPECT_TRUE(vector->Erase(0));
    EXPECT_EQ(this->Contents(*vector), (std::vector<T>{2, 3}));
    // An in-range At returns a writable reference to the element itself.
    vector->At(1) = 9;
    EXPECT_EQ(vector->Get(1), 9);
}

// Clear drops the elements but not the buffer, so Data stays non-null once Size is 0.
TYPED_TEST(TypedVector, ClearKeepsTheStorage)
{
    const auto vector = this->Make({1, 2});
    vector->Clear();
    EXPECT_EQ(vector->Size(), 0u);
    EXPECT_NE(vector->Data(), nullptr);
}

// A write through an out-of-range At reaches no vector: not this one, not another of the same type.
TYPED_TEST(TypedVector, OutOfRangeWriteChangesNothing)
{
    using T = typename TypeParam::Element;
    const auto a = this->Make({1});
    const auto b = this->Make({4, 5});
    // The 7 written out of range is not kept: the next Get and At of -1 both read 0.
    a->At(-1) = static_cast<T>(7);
    EXPECT_EQ(a->Get(-1), 0);
    EXPECT_EQ(a->At(-1), 0);
    // A second vector of the same element type still reads 0 out of range and keeps {4, 5}.
    EXPECT_EQ(b->Get(9), 0);
    EXPECT_EQ(this->Contents(*a), (std::vector<T>{1}));
    EXPECT_EQ(this->Contents(*b), (std::vector<T>{4, 5}));
}

// CopyFrom replaces the target's three elements with the source's two. A later write to the target
// leaves the source's first element at 1, so the copy does not share storage.
TYPED_TEST(TypedVector, CopyAndEquality)
{
    using T = typename TypeParam::Element;
    const auto source = this->Make({1, 2});
    const auto target = this->Make({5, 6, 7});
    EXPECT_FALSE(target->Equals(source.get()));
    EXPECT_TRUE(target->CopyFrom(source.get()));
    EXPECT_TRUE(target->Equals(source.get()));
    target->At(0) = static_cast<T>(3);
    EXPECT_FALSE(target->Equals(source.get()));
    EXPECT_EQ(source->Get(0), 1);
    // Copying from itself succeeds, while a null argument makes both CopyFrom and Equals return
    // false.
    EXPECT_TRUE(target->CopyFrom(target.get()));
    EXPECT_FALSE(target->CopyFrom(nullptr));
    EXPECT_FALSE(target->Equals(nullptr));
}

// NewInstance gives an empty vector with the same element type and the same id, and it accepts a
// copy of the original.
TYPED_TEST(TypedVector, NewInstanceIsAnEmptyVectorOfTheSameClass)
{
    const auto vector = this->Make({1});
    OwnedPtr<utility::IObject> fresh(vector->NewInstance());
    const auto* freshVector = dynamic_cast<ITypedVectorObject<typename TypeParam::Element>*>(fresh.get());
    ASSERT_NE(freshVector, nullptr);
    EXPECT_EQ(freshVector->Size(), 0u);
    EXPECT_EQ(fresh->GetTypeInfo().id, vector->GetTypeInfo().id);
    EXPECT_TRUE(fresh->CopyFrom(vector.get()));
}

// Equality uses == element by element. A NaN is unequal even to a NaN in the same position, while
// 0.0 and -0.0 are equal. Order and length both count, and two empty vectors are equal.
TEST(TypedVectorEquality, FollowsTheElementTypesEqualityRules)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        std::vector<double> left;
        std::vector<double> right;
        bool equal;
    };
    const Case cases[] = {
        {{1.0, nan}, {1.0, nan}, false}, {{0.0}, {-0.0}, true},      {{1.0, 2.0}, {1.0, 2.0}, true},
        {{1.0, 2.0}, {2.0, 1.0}, false}, {{1.0}, {1.0, 1.0}, false}, {{}, {}, true},
    };
    for (const Case& c : cases)
    {
        OwnedPtr<IDoubleVectorObject> left(ZuDoubleVectorObjectAllocator());
        OwnedPtr<IDoubleVectorObject> right(ZuDoubleVectorObjectAllocator());
        for (double v : c.left)
        {
            left->PushBack(v);
        }
        for (double v : c.right)
        {
            right->PushBack(v);
        }
        EXPECT_EQ(left->Equals(right.get()), c.equal) << c.left.size() << " vs " << c.right.size();
    }

    OwnedPtr<IFloatVectorObject> floats(ZuFloatVectorObjectAllocator());
    floats->PushBack(std::numeric_limits<float>::quiet_NaN());
    OwnedPtr<IFloatVectorObject> sameFloats(ZuFloatVectorObjectAllocator());
    // CopyFrom carries the NaN over, yet the copy does not equal its source, so Equals is not a
    // byte comparison.
    EXPECT_TRUE(sameFloats->CopyFrom(floats.get()));
    EXPECT_FALSE(sameFloats->Equals(floats.get()));
}

// Vectors of int32_t and int64_t holding the same values neither compare equal nor copy, and the
// refused copy leaves int64s with its two elements.
TEST(TypedVectorEquality, VectorsOfDifferentElementTypesNeverMatch)
{
    OwnedPtr<IInt32VectorObject> int32s(ZuInt32VectorObjectAllocator());
    OwnedPtr<IInt64VectorObject> int64s(ZuInt64VectorObjectAllocator());
    for (int v : {1, 2})
    {
        int32s->PushBack(v);
        int64s->PushBack(v);
    }
    EXPECT_FALSE(int32s->Equals(int64s.get()));
    EXPECT_FALSE(int64s->CopyFrom(int32s.get()));
    EXPECT_EQ(int64s->Size(), 2u);
}

// The unsigned 8-bit vector carries the signed one's identity, but the two classes do not mix.
TEST(TypedVectorEquality, UnsignedAndSignedByteVectorsShareAnIdButNotAClass)
{
    OwnedPtr<IInt8VectorObject> signedBytes(ZuInt8VectorObjectAllocator());
    OwnedPtr<IUInt8VectorObject> unsignedBytes(ZuUInt8VectorObjectAllocator());
    signedBytes->PushBack(1);
    unsignedBytes->PushBack(1);
    EXPECT_EQ(signedBytes->GetTypeInfo().id, unsignedBytes->GetTypeInfo().id);
    EXPECT_STREQ(unsignedBytes->GetTypeInfo().name, "zu::containers::IInt8VectorObject");
    EXPECT_NE(&signedBytes->GetTypeInfo(), &unsignedBytes->GetTypeInfo());
    // All four calls are refused, so a matching id alone does not let the two byte vectors mix.
    EXPECT_FALSE(signedBytes->CopyFrom(unsignedBytes.get()));
    EXPECT_FALSE(unsignedBytes->CopyFrom(signedBytes.get()));
    EXPECT_FALSE(signedBytes->Equals(unsignedBytes.get()));
    EXPECT_FALSE(unsignedBytes->Equals(signedBytes.get()));
}

// A reader that goes by identity takes an unsigned 8-bit vector for a signed one. It reaches the elements
// through the interface the object really has and reads the bytes as int8_t, so 200 reads as -56.
TEST(TypedVectorEquality, UnsignedByteVectorReadAsSignedBytesByIdentity)
{
    OwnedPtr<IUInt8VectorObject> unsignedBytes(ZuUInt8VectorObjectAllocator());
    unsignedBytes->PushBack(200);
    const utility::IObject* object = unsignedBytes.get();
    ASSERT_EQ(object->GetTypeInfo().id, utility::TypeInfoOf<IInt8VectorObject>().id);
    EXPECT_EQ(dynamic_cast<const IInt8VectorObject*>(object), nullptr);
    const auto* actual = dynamic_cast<const IUInt8VectorObject*>(object);
    ASSERT_NE(actual, nullptr);
    // 200 stored as uint8_t has the bit pattern that int8_t reads as 200 - 256 = -56.
    EXPECT_EQ(reinterpret_cast<const std::int8_t*>(actual->Data())[0], -56);
}

} // namespace
} // namespace zu::containers::test
