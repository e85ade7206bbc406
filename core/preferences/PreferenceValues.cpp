#include "preferences/PreferenceValues.h"

#include "containers/PlainTypeNames.h"

#include <cstring>

namespace zu::dlvo
{
namespace
{
using containers::ISharedTypelessObject;
using containers::IUniqueTypelessObject;
using utility::OwnedPtr;

IUniqueTypelessObject* AllocateTrivial(std::size_t size)
{
    switch (size)
    {
    case 1:
        return ZuUniqueTypelessTrivialObjectAllocator_1();
    case 4:
        return ZuUniqueTypelessTrivialObjectAllocator_4();
    default:
        return ZuUniqueTypelessTrivialObjectAllocator_8();
    }
}

// Plain values are stored in place in a trivial holder of their own size.
template <class T>
OwnedPtr<ISharedTypelessObject> MakeTrivialValue(T value)
{
    static_assert(sizeof(T) == 1 || sizeof(T) == 4 || sizeof(T) == 8);
    OwnedPtr<IUniqueTypelessObject> unique(AllocateTrivial(sizeof(T)));
    std::memcpy(unique->GetData(), &value, sizeof(T));
    unique->SetValueTypeInfo(utility::TypeInfoOf<T>());
    return containers::MakeSharedValue(std::move(unique));
}
} // namespace

containers::NamedValue MakeTextPreference(const char* key, const char* text)
{
    return {containers::MakeStringValue(text), key};
}

containers::NamedValue MakeBoolPreference(const char* key, bool value)
{
    return {MakeTrivialValue(value), key};
}

containers::NamedValue MakeInt64Preference(const char* key, std::int64_t value)
{
    return {MakeTrivialValue(value), key};
}

containers::NamedValue MakeUInt32Preference(const char* key, std::uint32_t value)
{
    return {MakeTrivialValue(value), key};
}

containers::NamedValue MakeDoublePreference(const char* key, double value)
{
    return {MakeTrivialValue(value), key};
}

containers::NamedValue MakeDoubleVectorPreference(const char* key, const std::vector<double>& values)
{
    OwnedPtr<containers::IDoubleVectorObject> vector = containers::MakeDoubleVector(values);
    OwnedPtr<IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    unique->SetData(vector.release());
    unique->SetValueTypeInfo(utility::TypeInfoOf<containers::IDoubleVectorObject>());
    return {containers::MakeSharedValue(std::move(unique)), key};
}
} // namespace zu::dlvo
