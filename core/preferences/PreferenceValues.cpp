#include "preferences/PreferenceValues.h"

#include "containers/PlainTypeNames.h"

namespace zu::dlvo
{
namespace
{
using containers::ISharedTypelessObject;
using containers::IUniqueTypelessObject;
using utility::OwnedPtr;
} // namespace

containers::NamedValue MakeTextPreference(const char* key, const char* text)
{
    return {containers::MakeStringValue(text), key};
}

containers::NamedValue MakeBoolPreference(const char* key, bool value)
{
    return {containers::MakeSharedTrivialValue(value), key};
}

containers::NamedValue MakeInt64Preference(const char* key, std::int64_t value)
{
    return {containers::MakeSharedTrivialValue(value), key};
}

containers::NamedValue MakeUInt32Preference(const char* key, std::uint32_t value)
{
    return {containers::MakeSharedTrivialValue(value), key};
}

containers::NamedValue MakeDoublePreference(const char* key, double value)
{
    return {containers::MakeSharedTrivialValue(value), key};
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
