/*
 * Exported C functions of a second library that keeps its own identity records for the compound
 * type and for int64_t. Tests use them to check that objects made in another library are
 * recognised, read, cloned, compared and released here. ZuProbeIsCompound and ZuProbeReadInt64
 * compare the ids carried by objects against this library's own TypeInfoOf records.
 */
#include "ContainersProbe.h"

#include "../TestValues.h"

using namespace zu::containers;

const zu::utility::TypeInfo* ZuProbeCompoundRecord()
{
    return &zu::utility::TypeInfoOf<ICompoundObject>();
}

const zu::utility::TypeInfo* ZuProbeInt64Record()
{
    return &zu::utility::TypeInfoOf<std::int64_t>();
}

ISharedTypelessObject* ZuProbeMakeInt64Value(std::int64_t value)
{
    return test::MakeValue(value).release();
}

bool ZuProbeIsCompound(const zu::utility::IObject* object)
{
    // Both the id match and the dynamic_cast must pass, so an object with a matching id that is
    // not a compound object still gives false.
    return object != nullptr && object->GetTypeInfo().id == zu::utility::TypeInfoOf<ICompoundObject>().id &&
           dynamic_cast<const ICompoundObject*>(object) != nullptr;
}

bool ZuProbeReadInt64(const ISharedTypelessObject* value, std::int64_t* result)
{
    // A null value, or a value labelled with another type, gives false and leaves result
    // untouched.
    if (value == nullptr || value->GetValueTypeInfo().id != zu::utility::TypeInfoOf<std::int64_t>().id)
    {
        return false;
    }
    *result = test::Read<std::int64_t>(*value);
    return true;
}

zu::utility::IObject* ZuProbeClone(const zu::utility::IObject* object)
{
    return zu::utility::Clone(object);
}

bool ZuProbeEquals(const zu::utility::IObject* left, const zu::utility::IObject* right)
{
    // A null left gives false, while a null right is passed on to Equals as it is.
    return left != nullptr && left->Equals(right);
}

void ZuProbeRelease(zu::utility::ISharedInterface* object)
{
    if (object != nullptr)
    {
        object->Release();
    }
}
