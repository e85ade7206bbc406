/*
 * Tests the three typeless value objects. A trivial unique object holds a fixed number of bytes,
 * one of kTrivialSizes, plus a record labelling the value's type. A non-trivial unique object owns
 * a pointer to an IObject. A shared object points to a unique payload that several sharers use
 * together; that payload is released with the last sharer, along with whatever it holds. Tracked
 * counts its live instances so the tests can see which calls create or release held objects.
 * HeldText and AllZero read a unique object's data directly, as a held string and as raw bytes.
 */
#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "TestValues.h"

namespace zu::containers::test
{
namespace
{

// These are the sizes that have an allocator, the same cases NewTrivial handles; NewTrivial throws
// for any other size.
constexpr std::array<std::size_t, 10> kTrivialSizes{1, 2, 4, 8, 12, 16, 20, 24, 28, 32};

const char* HeldText(const IUniqueTypelessObject& unique)
{
    // The data pointer goes through ISharedInterface before reaching IStringObject, the path Held
    // in TestValues.h also takes. static_cast does not check the cast, so the caller must know the
    // held object is a string.
    return static_cast<const IStringObject*>(static_cast<const utility::ISharedInterface*>(unique.GetData()))
        ->CStr();
}

bool AllZero(const IUniqueTypelessObject& unique, std::size_t size)
{
    // Reads size bytes from the start of the data, so size must not exceed the object's own size.
    const auto* bytes = static_cast<const unsigned char*>(unique.GetData());
    for (std::size_t i = 0; i < size; ++i)
    {
        if (bytes[i] != 0)
        {
            return false;
        }
    }
    return true;
}

// Counts the instances alive, to show what a value releases.
class Tracked final : public utility::SharedImplementation<utility::IObject>
{
public:
    // The constructor and destructor each move the shared count, so a test saves alive before a
    // call and compares afterwards to see what was made or released.
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    const utility::TypeInfo& GetTypeInfo() const override { return utility::TypeInfoOf<void>(); }
    // Any other Tracked counts as a match for both copy and equality, since there is no state to
    // compare.
    bool CopyFrom(const utility::IObject* other) override
    {
        return dynamic_cast<const Tracked*>(other) != nullptr;
    }
    bool Equals(const utility::IObject* other) const override
    {
        return dynamic_cast<const Tracked*>(other) != nullptr;
    }
    utility::IObject* NewInstance() const override { return new Tracked(); }
    // Being inline static, this is one counter for all tests with no separate definition; tests
    // read it only as a difference from a saved value.
    static inline int alive = 0;
};

// For every size, a new trivial object is labelled void, is zeroed, and reports
// IUniqueTypelessObject. NewInstance gives a zeroed object of the same size, and that object
// accepts a copy from the original.
TEST(TrivialTypelessObject, NewObjectIsVoidAndZeroedAtEverySize)
{
    for (std::size_t size : kTrivialSizes)
    {
        SCOPED_TRACE(size);
        const auto unique = NewTrivial(size);
        EXPECT_EQ(unique->GetValueTypeInfo().id, utility::TypeInfoOf<void>().id);
        EXPECT_TRUE(AllZero(*unique, size));
        // Data is aligned to 8, enough for the int64_t and double values these tests store.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(unique->GetData()) % 8, 0u);
        EXPECT_STREQ(unique->GetTypeInfo().name, "zu::containers::IUniqueTypelessObject");

        OwnedPtr<utility::IObject> fresh(unique->NewInstance());
        const auto* freshUnique = dynamic_cast<const IUniqueTypelessObject*>(fresh.get());
        ASSERT_NE(freshUnique, nullptr);
        EXPECT_TRUE(AllZero(*freshUnique, size));
        EXPECT_TRUE(fresh->CopyFrom(unique.get())) << "a new instance has the same size";
    }
}

// Reset leaves a trivial object's bytes and label as they were. A trivial object cannot hold an
// object, so SetData releases the given Tracked within the call, and the count is back to its
// saved value.
TEST(TrivialTypelessObject, ResetKeepsTheValueAndSetDataReleasesWhatItCannotHold)
{
    const auto unique = MakeUnique<std::int32_t>(42);
    unique->Reset();
    const int before = Tracked::alive;
    unique->SetData(new Tracked());
    EXPECT_EQ(Tracked::alive, before);
    EXPECT_EQ(Read<std::int32_t>(*unique), 42);
    EXPECT_EQ(unique->GetValueTypeInfo().id, utility::TypeInfoOf<std::int32_t>().id);
}

// Trivial-to-trivial copies need equal sizes. Copying 8 bytes into 4 is refused and the target
// keeps 3. Copying 8 into 8 takes both the bytes and the label, turning the double target into
// int64_t -5.
TEST(TrivialTypelessObject, CopyFromSameSizeOnly)
{
    const auto source = MakeUnique<std::int64_t>(-5);
    const auto sameSize = MakeUnique<double>(1.5);
    const auto otherSize = MakeUnique<std::int32_t>(3);
    EXPECT_FALSE(otherSize->CopyFrom(source.get()));
    EXPECT_EQ(Read<std::int32_t>(*otherSize), 3);
    EXPECT_TRUE(sameSize->CopyFrom(source.get()));
    EXPECT_EQ(Read<std::int64_t>(*sameSize), -5);
    EXPECT_EQ(sameSize->GetValueTypeInfo().id, utility::TypeInfoOf<std::int64_t>().id);

    const OwnedPtr<IUniqueTypelessObject> nonTrivial(ZuUniqueTypelessNonTrivialObjectAllocator());
    // A non-trivial source is refused whatever the target's size.
    EXPECT_FALSE(sameSize->CopyFrom(nonTrivial.get()));
}

// From a shared object the copy reads its payload. The 8-byte double fits an 8-byte target along
// with its label. An empty sharer has no payload to copy, and a 4-byte target refuses the 8-byte
// payload.
TEST(TrivialTypelessObject, CopyFromASharedObjectUsesItsPayload)
{
    const auto shared = MakeValue<double>(2.25);
    const auto target = NewTrivial(8);
    EXPECT_TRUE(target->CopyFrom(shared.get()));
    EXPECT_EQ(Read<double>(*target), 2.25);
    EXPECT_EQ(target->GetValueTypeInfo().id, utility::TypeInfoOf<double>().id);

    const OwnedPtr<ISharedTypelessObject> empty(ZuSharedTypelessObjectAllocator());
    EXPECT_FALSE(target->CopyFrom(empty.get()));
    EXPECT_FALSE(NewTrivial(4)->CopyFrom(shared.get()));
}

// Equality compares the label and the raw bytes. So NaN equals itself while 0.0 and -0.0 differ,
// the reverse of the typed vectors. An int64_t zero also differs from a void 8-byte object with
// the same bytes, because the labels differ.
TEST(TrivialTypelessObject, EqualityIsByteWiseAndRefusesSharedObjects)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        OwnedPtr<IUniqueTypelessObject> left;
        OwnedPtr<IUniqueTypelessObject> right;
        bool equal;
        const char* what;
    };
    Case cases[] = {
        {MakeUnique(nan), MakeUnique(nan), true, "NaN equals itself byte for byte"},
        {MakeUnique(0.0), MakeUnique(-0.0), false, "-0.0 differs from 0.0"},
        {MakeUnique<std::int64_t>(7), MakeUnique<std::int64_t>(7), true, "same type and bytes"},
        {MakeUnique<std::int64_t>(0), NewTrivial(8), false, "same bytes, other type"},
        {MakeUnique<std::int32_t>(0), MakeUnique<std::int64_t>(0), false, "other size"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.left->Equals(c.right.get()), c.equal) << c.what;
    }
    const auto value = MakeUnique<std::int32_t>(9);
    const auto shared = MakeValue<std::int32_t>(9);
    // A shared object is refused as the other operand even though its payload holds the same
    // int32_t 9.
    EXPECT_FALSE(value->Equals(shared.get()));
}

// A new non-trivial object holds null and is labelled void. SetData takes ownership of the object
// it is given. SetData over a held object releases the old one, and Reset releases the held object
// and puts the label back to void.
TEST(NonTrivialTypelessObject, HoldsAndReleasesItsObject)
{
    const OwnedPtr<IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    EXPECT_EQ(unique->GetData(), nullptr);
    EXPECT_EQ(unique->GetValueTypeInfo().id, utility::TypeInfoOf<void>().id);
    const int before = Tracked::alive;
    unique->SetData(new Tracked());
    unique->SetValueTypeInfo(utility::TypeInfoOf<IStringObject>());
    EXPECT_EQ(Tracked::alive, before + 1);
    // Setting over a held object releases it instead of leaking it.
    unique->SetData(new Tracked());
    EXPECT_EQ(Tracked::alive, before + 1);
    unique->Reset();
    EXPECT_EQ(Tracked::alive, before);
    EXPECT_EQ(unique->GetValueTypeInfo().id, utility::TypeInfoOf<void>().id);
}

// With nothing held, Reset keeps the label instead of going back to void.
TEST(NonTrivialTypelessObject, ResetOfAnEmptyObjectKeepsItsType)
{
    const OwnedPtr<IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    unique->SetValueTypeInfo(utility::TypeInfoOf<ICompoundObject>());
    unique->Reset();
    EXPECT_EQ(unique->GetValueTypeInfo().id, utility::TypeInfoOf<ICompoundObject>().id);
}

// CopyFrom gives the target its own held object rather than sharing the pointer, so after the
// target's text is set to "body" the source still reads "lens".
TEST(NonTrivialTypelessObject, CopyIsDeep)
{
    const auto source = Hold(MakeText("lens"));
    const OwnedPtr<IUniqueTypelessObject> target(ZuUniqueTypelessNonTrivialObjectAllocator());
    ASSERT_TRUE(target->CopyFrom(source.get()));
    EXPECT_NE(target->GetData(), source->GetData());
    EXPECT_TRUE(target->Equals(source.get()));
    EXPECT_EQ(target->GetValueTypeInfo().id, utility::TypeInfoOf<IStringObject>().id);
    // Same path as HeldText, but without const so Set can be called.
    static_cast<IStringObject*>(static_cast<utility::ISharedInterface*>(target->GetData()))->Set("body");
    EXPECT_STREQ(HeldText(*source), "lens");
    EXPECT_FALSE(target->Equals(source.get()));

    const auto shared = MakeTextValue("from shared");
    // A shared source is copied through its payload's held object, while a trivial source is
    // refused.
    ASSERT_TRUE(target->CopyFrom(shared.get()));
    EXPECT_STREQ(HeldText(*target), "from shared");
    EXPECT_FALSE(target->CopyFrom(MakeUnique<std::int32_t>(1).get()));
}

// When the source holds a null pointer, CopyFrom throws std::runtime_error, and the target's text
// survives unchanged.
TEST(NonTrivialTypelessObject, ObjectlessValuesRaiseTheTwoRuntimeErrors)
{
    const OwnedPtr<IUniqueTypelessObject> empty(ZuUniqueTypelessNonTrivialObjectAllocator());
    const auto target = Hold(MakeText("kept"));
    try
    {
        target->CopyFrom(empty.get());
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Can not copy from an object that doesn't derive from utility::IObject");
    }
    EXPECT_STREQ(HeldText(*target), "kept");

    // Equals also throws when the other object holds null, even with the same label as the target.
    empty->SetValueTypeInfo(utility::TypeInfoOf<IStringObject>());
    try
    {
        target->Equals(empty.get());
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(),
                     "Can not test equality of objects that don't derive from utility::IObject");
    }
    const OwnedPtr<IUniqueTypelessObject> otherEmpty(ZuUniqueTypelessNonTrivialObjectAllocator());
    otherEmpty->SetValueTypeInfo(utility::TypeInfoOf<IStringObject>());
    // Two objects that both hold null and share a label compare equal without throwing.
    EXPECT_TRUE(empty->Equals(otherEmpty.get()));
}

// A new shared object has no payload and reports void. Two empty ones are equal, while an empty
// and a filled one are unequal in either order. Share of an empty object gives another empty
// sharer.
TEST(SharedTypelessObject, NewObjectIsEmpty)
{
    const OwnedPtr<ISharedTypelessObject> a(ZuSharedTypelessObjectAllocator());
    const OwnedPtr<ISharedTypelessObject> b(ZuSharedTypelessObjectAllocator());
    EXPECT_EQ(a->GetPayload(), nullptr);
    EXPECT_STREQ(a->GetValueTypeInfo().name, "void");
    EXPECT_TRUE(a->Equals(b.get()));
    const auto filled = MakeValue<std::int32_t>(1);
    EXPECT_FALSE(a->Equals(filled.get()));
    EXPECT_FALSE(filled->Equals(a.get()));
    const OwnedPtr<ISharedTypelessObject> sharesEmptiness(a->Share());
    EXPECT_EQ(sharesEmptiness->GetPayload(), nullptr);
}

// Share makes a second sharer of the same payload, so AssignValue through either one writes bytes
// that both see.
TEST(SharedTypelessObject, SharersSeeInPlaceAssignmentsUntilACopySeparatesThem)
{
    const auto first = MakeValue<std::int32_t>(1);
    const OwnedPtr<ISharedTypelessObject> second(first->Share());
    EXPECT_EQ(second->GetPayload(), first->GetPayload());

    EXPECT_TRUE(second->AssignValue(MakeValue<std::int32_t>(2).get()));
    EXPECT_EQ(Read<std::int32_t>(*first), 2);
    EXPECT_TRUE(first->AssignValue(MakeValue<std::int32_t>(3).get()));
    EXPECT_EQ(Read<std::int32_t>(*second), 3);

    // CopyFrom gives second a payload of its own, so from here on its assignments leave first at
    // 3.
    EXPECT_TRUE(second->CopyFrom(MakeValue<std::int32_t>(4).get()));
    EXPECT_NE(second->GetPayload(), first->GetPayload());
    EXPECT_TRUE(second->AssignValue(MakeValue<std::int32_t>(5).get()));
    EXPECT_EQ(Read<std::int32_t>(*first), 3);
}

// AssignValue needs matching value types and a payload on both sides. A double, an empty source
// and null are all refused, and the number stays 1. An empty target refuses a filled source, while
// two empty objects, or a value assigned to itself, succeed.
TEST(SharedTypelessObject, AssignValueRefusals)
{
    const auto number = MakeValue<std::int32_t>(1);
    const OwnedPtr<ISharedTypelessObject> empty(ZuSharedTypelessObjectAllocator());
    const OwnedPtr<ISharedTypelessObject> otherEmpty(ZuSharedTypelessObjectAllocator());
    EXPECT_FALSE(number->AssignValue(MakeValue<double>(2.0).get()));
    EXPECT_FALSE(number->AssignValue(empty.get()));
    EXPECT_FALSE(number->AssignValue(nullptr));
    EXPECT_EQ(Read<std::int32_t>(*number), 1);
    EXPECT_FALSE(empty->AssignValue(number.get()));
    EXPECT_EQ(empty->GetPayload(), nullptr);
    EXPECT_TRUE(empty->AssignValue(otherEmpty.get()));
    EXPECT_TRUE(number->AssignValue(number.get()));
}

// CopyFrom accepts a unique object, a shared object, or an empty one of either kind, and the
// target's payload follows the source. A unique double replaces the int32_t, while a void
// non-trivial unique or an empty sharer leaves no payload. A string, which is not a typeless
// object, is refused.
TEST(SharedTypelessObject, CopyFromFollowsTheSourceKind)
{
    const auto target = MakeValue<std::int32_t>(1);
    EXPECT_TRUE(target->CopyFrom(MakeUnique<double>(0.5).get()));
    EXPECT_EQ(Read<double>(*target), 0.5);

    const OwnedPtr<IUniqueTypelessObject> voidUnique(ZuUniqueTypelessNonTrivialObjectAllocator());
    EXPECT_TRUE(target->CopyFrom(voidUnique.get()));
    EXPECT_EQ(target->GetPayload(), nullptr);

    EXPECT_TRUE(target->CopyFrom(MakeValue<std::int32_t>(6).get()));
    const OwnedPtr<ISharedTypelessObject> empty(ZuSharedTypelessObjectAllocator());
    EXPECT_TRUE(target->CopyFrom(empty.get()));
    EXPECT_EQ(target->GetPayload(), nullptr);

    const auto text = MakeText("not a value");
    EXPECT_FALSE(target->CopyFrom(text.get()));
}

// Shared equality looks only at payloads, comparing int32_t bytes or the held strings. A unique
// object with the same value does not equal a shared one.
TEST(SharedTypelessObject, EqualityComparesPayloadsOnly)
{
    EXPECT_TRUE(MakeValue<std::int32_t>(3)->Equals(MakeValue<std::int32_t>(3).get()));
    EXPECT_FALSE(MakeValue<std::int32_t>(3)->Equals(MakeValue<std::int32_t>(4).get()));
    EXPECT_TRUE(MakeTextValue("a")->Equals(MakeTextValue("a").get()));
    EXPECT_FALSE(MakeValue<std::int32_t>(3)->Equals(MakeUnique<std::int32_t>(3).get()));
}

// The held Tracked stays alive while any sharer remains, and is released with the last sharer
// along with the payload that owns it.
TEST(SharedTypelessObject, LastSharerReleasesPayloadAndHeldObject)
{
    const int before = Tracked::alive;
    OwnedPtr<IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    unique->SetData(new Tracked());
    auto first = Shared(std::move(unique));
    OwnedPtr<ISharedTypelessObject> second(first->Share());
    first.reset();
    EXPECT_EQ(Tracked::alive, before + 1);
    second.reset();
    EXPECT_EQ(Tracked::alive, before);
}

// Setting the payload a value already holds keeps that payload alive and readable, so the 8 is
// still there. Setting null leaves the value with no payload.
TEST(SharedTypelessObject, SettingThePayloadItHoldsAgainKeepsIt)
{
    const auto value = MakeValue<std::int32_t>(8);
    value->SetPayload(value->GetPayload());
    EXPECT_EQ(Read<std::int32_t>(*value), 8);
    value->SetPayload(nullptr);
    EXPECT_EQ(value->GetPayload(), nullptr);
}

} // namespace
} // namespace zu::containers::test
