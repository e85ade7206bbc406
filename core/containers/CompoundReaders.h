#pragma once

#include "containers/Cast.h"
#include "containers/ValueAccess.h"
#include "zu/containers/Containers.h"

#include <string>
#include <typeinfo>
#include <vector>

// Readers of compound members with defaults, and type tests of typeless values.
namespace zu::containers
{

// The direct member names in the object's key order (byte-wise ascending).
std::vector<std::string> GetNames(const ICompoundObject& compound);

// Targets of the member readers: texts have a reader of their own that never converts.
template <class T>
concept MemberValueTarget = ConversionTarget<T> && !std::is_same_v<T, std::string>;

template <class T>
concept TextTarget = std::is_same_v<T, std::string>;

// Whether the value's type id is that of T; false for null.
template <class T>
bool HoldsType(const ITypelessObject* value)
{
    return value != nullptr && value->GetValueTypeInfo().id == utility::TypeInfoOf<T>().id;
}

// The member at `path` converted to T by TryCast; the default when it is missing or does not convert.
template <MemberValueTarget T>
T GetOr(const std::string& path, const ICompoundObject& compound, T defaultValue)
{
    const utility::OwnedPtr<ISharedTypelessObject> member(compound.Get(path.c_str(), nullptr));
    if (member == nullptr)
    {
        return defaultValue;
    }
    return TryCast<T>(member.get()).value_or(std::move(defaultValue));
}

// The text of a member that holds a string object; any other member (a number too) gives the default.
std::string GetOr(const std::string& path, const ICompoundObject& compound, std::string defaultValue);

template <TextTarget T>
std::string GetOr(const std::string& path, const ICompoundObject& compound, std::string defaultValue)
{
    return GetOr(path, compound, std::move(defaultValue));
}

// A member holding a list of values, read by `reader` (a callable from a const ITypelessVectorObject& to
// a std::vector of T); the default when the member is missing or holds anything but a list.
template <class T, class Reader>
std::vector<T> GetVectorOr(const std::string& path, const ICompoundObject& compound,
                           std::vector<T> defaultValue, Reader&& reader)
{
    const utility::OwnedPtr<ISharedTypelessObject> member(compound.Get(path.c_str(), nullptr));
    if (member == nullptr || member->GetPayload() == nullptr ||
        !HoldsType<ITypelessVectorObject>(member.get()))
    {
        return defaultValue;
    }
    const ISharedTypelessObject& list = *member;
    const ITypelessVectorObject* vector = nullptr;
    try
    {
        vector = GetObject<ITypelessVectorObject>(list);
    }
    catch (const std::bad_cast&)
    {
        // Labelled as a list but holding none.
        return defaultValue;
    }
    return reader(*vector);
}

} // namespace zu::containers
