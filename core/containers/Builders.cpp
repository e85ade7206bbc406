/*
 * Creates container objects through the library's allocator exports and fills them: vectors value
 * by value, string objects by Set, shared values by wrapping a unique holder, and compounds entry
 * by entry. Ownership is handed on with release, so a handle never frees an object that a
 * container now holds.
 */
#include "containers/Builders.h"

namespace zu::containers
{

IUniqueTypelessObject* AllocateTrivialHolder(std::size_t size)
{
    // For example, bool selects the 1-byte holder, int32 and ProcessState the 4-byte one, and
    // uint64 and double the 8-byte one. The static_assert in MakeSharedTrivialValue keeps other
    // sizes away from the default case.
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

utility::OwnedPtr<IDoubleVectorObject> MakeDoubleVector(const std::vector<double>& values)
{
    utility::OwnedPtr<IDoubleVectorObject> vector(ZuDoubleVectorObjectAllocator());
    // An empty input gives an empty vector.
    for (double value : values)
    {
        vector->PushBack(value);
    }
    return vector;
}

utility::OwnedPtr<IStringObject> MakeStringObject(const char* text)
{
    utility::OwnedPtr<IStringObject> object(ZuStringObjectAllocator());
    object->Set(text != nullptr ? text : "");
    return object;
}

utility::OwnedPtr<ISharedTypelessObject> MakeStringValue(std::string text)
{
    utility::OwnedPtr<IStringObject> object = MakeStringObject(text.c_str());
    utility::OwnedPtr<IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    // The string object moves into the holder, and the IStringObject type label lets readers cast
    // the data back.
    unique->SetData(object.release());
    unique->SetValueTypeInfo(utility::TypeInfoOf<IStringObject>());
    return MakeSharedValue(std::move(unique));
}

utility::OwnedPtr<ISharedTypelessObject> MakeSharedValue(utility::OwnedPtr<IUniqueTypelessObject>&& value)
{
    utility::OwnedPtr<ISharedTypelessObject> shared(ZuSharedTypelessObjectAllocator());
    // SetPayload releases the payload itself should it fail, so ownership moves before the call.
    shared->SetPayload(value.release());
    return shared;
}

utility::OwnedPtr<ICompoundObject> MakeCompound(std::span<const NamedValue> values)
{
    utility::OwnedPtr<ICompoundObject> compound(ZuCompoundObjectAllocator());
    for (const NamedValue& entry : values)
    {
        compound->Set(entry.name.c_str(), entry.value.get(), false);
    }
    return compound;
}

} // namespace zu::containers
