/*
 * Tests Clone and CloneAs with a probe object whose CopyFrom accepts, refuses or throws. The probe
 * counts live instances, which shows that no failed clone is left behind.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "TestValues.h"

namespace zu::containers::test
{
namespace
{

enum class CopyOutcome
{
    Accept,
    Refuse,
    Throw
};

// An object whose copies accept, refuse or throw, and that counts the instances alive.
class Recorder final : public utility::SharedImplementation<utility::IObject>
{
public:
    // Every construction and destruction changes the count, so it measures leaks across a test.
    explicit Recorder(CopyOutcome outcome) : outcome_(outcome) { ++alive; }
    ~Recorder() override { --alive; }

    const utility::TypeInfo& GetTypeInfo() const override { return utility::TypeInfoOf<void>(); }
    bool CopyFrom(const utility::IObject*) override
    {
        if (outcome_ == CopyOutcome::Throw)
        {
            throw std::runtime_error("copy failed");
        }
        return outcome_ == CopyOutcome::Accept;
    }
    bool Equals(const utility::IObject* other) const override { return other == this; }
    // The new instance keeps the source's outcome, so its CopyFrom behaves like the source's.
    utility::IObject* NewInstance() const override { return new Recorder(outcome_); }

    static inline int alive = 0;

private:
    CopyOutcome outcome_;
};

OwnedPtr<Recorder> MakeRecorder(CopyOutcome outcome)
{
    return OwnedPtr<Recorder>(new Recorder(outcome));
}

TEST(Clone, AcceptedCopyIsANewObject)
{
    const auto source = MakeRecorder(CopyOutcome::Accept);
    OwnedPtr<utility::IObject> copy(utility::Clone(source.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), source.get());
    // Two alive: the source and the accepted copy.
    EXPECT_EQ(Recorder::alive, 2);
}

TEST(Clone, RefusedCopyLeavesNothingBehind)
{
    const auto source = MakeRecorder(CopyOutcome::Refuse);
    EXPECT_EQ(utility::Clone(source.get()), nullptr);
    // Back to one, because the refused new instance was released.
    EXPECT_EQ(Recorder::alive, 1);
}

TEST(Clone, ThrowingCopyPassesTheExceptionAfterReleasingTheNewObject)
{
    const auto source = MakeRecorder(CopyOutcome::Throw);
    EXPECT_THROW(utility::Clone(source.get()), std::runtime_error);
    // The exception reaches the test, and the new instance is already gone.
    EXPECT_EQ(Recorder::alive, 1);
}

TEST(Clone, NullSourceGivesNull)
{
    EXPECT_EQ(utility::Clone(nullptr), nullptr);
    EXPECT_EQ(utility::CloneAs<ICompoundObject>(nullptr), nullptr);
}

TEST(CloneAs, InterfaceTheCloneLacksGivesNullAndReleasesTheClone)
{
    const auto source = MakeRecorder(CopyOutcome::Accept);
    EXPECT_EQ(utility::CloneAs<ICompoundObject>(source.get()), nullptr);
    // The probe implements only IObject, so the cast to ICompoundObject fails and the clone is
    // released.
    EXPECT_EQ(Recorder::alive, 1);
}

TEST(CloneAs, ContainerCopyIsEqualAndIndependent)
{
    const auto text = MakeText("first");
    OwnedPtr<IStringObject> copy(utility::CloneAs<IStringObject>(text.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Equals(text.get()));
    copy->Set("second");
    // Changing the copy leaves the source's text untouched.
    EXPECT_STREQ(text->CStr(), "first");
}

} // namespace
} // namespace zu::containers::test
