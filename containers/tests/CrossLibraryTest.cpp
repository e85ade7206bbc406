/*
 * Checks that type records and objects work across the boundary between this test binary, the
 * probe library and ZuContainersLib. Each library keeps its own TypeInfo record for a type, but
 * the ids agree, so a value labelled in one library is recognised in another by id. LibraryOfCode
 * looks up an object's first word with dladdr to name the library whose code will run its virtual
 * calls, and IsContainersLib tests that name. Values made here are passed to the ZuProbe
 * functions, and values made there are read here, with copies and releases checked to run in
 * ZuContainersLib's code.
 */
#include <dlfcn.h>

#include <string>

#include <gtest/gtest.h>

#include "ContainersProbe.h"
#include "TestValues.h"

namespace zu::containers::test
{
namespace
{

// The file of the library whose code an object's virtual operations (Release included) run in: the
// library that holds its table of virtual operations.
std::string LibraryOfCode(const void* object)
{
    Dl_info info{};
    // The object's first pointer-sized word is the address looked up. dladdr returns 0 when that
    // address lies in no loaded object, and a null dli_fname gives no file to report either.
    if (dladdr(*static_cast<void* const*>(object), &info) == 0 || info.dli_fname == nullptr)
    {
        // An empty name makes IsContainersLib return false, so the expectation fails instead of
        // the test crashing.
        return {};
    }
    return info.dli_fname;
}

bool IsContainersLib(const std::string& file)
{
    // A substring match accepts whatever path form dladdr reports, full or relative.
    return file.find("libZuContainersLib.so") != std::string::npos;
}

// There are three ICompoundObject records here: the probe's, the one ZuContainersLib's object
// returns, and this binary's. They sit at three addresses but share one id, so comparing records
// across libraries has to go by id.
TEST(CrossLibrary, EachLibraryHasItsOwnRecordsWithEqualIds)
{
    const OwnedPtr<ICompoundObject> compound(ZuCompoundObjectAllocator());
    const utility::TypeInfo* probe = ZuProbeCompoundRecord();
    const utility::TypeInfo* library = &compound->GetTypeInfo();
    const utility::TypeInfo* here = &utility::TypeInfoOf<ICompoundObject>();
    EXPECT_EQ(probe->id, library->id);
    EXPECT_EQ(probe->id, here->id);
    EXPECT_NE(probe, library);
    EXPECT_NE(probe, here);
    EXPECT_NE(library, here);
    // The same holds for a plain type: the probe's int64_t record is not this binary's.
    EXPECT_NE(ZuProbeInt64Record(), &utility::TypeInfoOf<std::int64_t>());
}

TEST(CrossLibrary, ValueLabelledInTheProbeIsRecognisedHere)
{
    const OwnedPtr<ISharedTypelessObject> value(ZuProbeMakeInt64Value(-1234567890123));
    EXPECT_EQ(&value->GetValueTypeInfo(), ZuProbeInt64Record()) << "the label is the probe's record";
    EXPECT_EQ(value->GetValueTypeInfo().id, utility::TypeInfoOf<std::int64_t>().id);
    EXPECT_EQ(Read<std::int64_t>(*value), -1234567890123);
    // The probe made this value, yet its virtual operations run in ZuContainersLib's code, so its
    // Release goes back there.
    EXPECT_TRUE(IsContainersLib(LibraryOfCode(value.get())));

    const auto compound = OwnedPtr<ICompoundObject>(ZuCompoundObjectAllocator());
    ASSERT_TRUE(compound->Set("frame", value.get(), false));
    // Has is given this binary's int64_t record, which is a different address from the value's
    // label but has the same id.
    EXPECT_TRUE(compound->Has("frame", &utility::TypeInfoOf<std::int64_t>()));
}

// This is the reverse direction: a compound filled here is handed to the probe to classify, read,
// clone, compare and release.
TEST(CrossLibrary, ObjectMadeHereIsRecognisedCopiedComparedAndReleasedThroughTheProbe)
{
    const OwnedPtr<ICompoundObject> compound(ZuCompoundObjectAllocator());
    ASSERT_TRUE(compound->Set("camera/name", MakeTextValue("A").get(), false));
    const OwnedPtr<ISharedTypelessObject> probeValue(ZuProbeMakeInt64Value(24));
    ASSERT_TRUE(compound->Set("camera/rate", probeValue.get(), false));

    EXPECT_TRUE(ZuProbeIsCompound(compound.get()));
    const auto text = MakeText("A");
    EXPECT_FALSE(ZuProbeIsCompound(text.get()));

    std::int64_t rate = 0;
    const OwnedPtr<ISharedTypelessObject> fetched(compound->Get("camera/rate"));
    ASSERT_TRUE(ZuProbeReadInt64(fetched.get(), &rate));
    EXPECT_EQ(rate, 24);

    utility::IObject* copy = ZuProbeClone(compound.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, static_cast<utility::IObject*>(compound.get()));
    EXPECT_TRUE(ZuProbeEquals(copy, compound.get()));
    // Equality is checked from both sides, once through the probe and once through
    // ZuContainersLib's Equals.
    EXPECT_TRUE(compound->Equals(copy));
    // The copy was made through NewInstance, so its code, and its Release, are ZuContainersLib's.
    EXPECT_TRUE(IsContainersLib(LibraryOfCode(copy)));
    EXPECT_TRUE(IsContainersLib(LibraryOfCode(compound.get())));
    ZuProbeRelease(copy);
}

} // namespace
} // namespace zu::containers::test
