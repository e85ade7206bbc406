#pragma once

#include "zu/containers/Containers.h"

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

// Builders of container objects from plain values. Every object is made through the allocator exports
// of the containers library and returned in an owning handle; on an exception, whatever a builder made
// so far is released before the exception passes.
namespace zu::containers
{

// One entry of the list a compound object is built from.
struct NamedValue
{
    utility::OwnedPtr<ISharedTypelessObject> value;
    std::string name;
};

utility::OwnedPtr<IDoubleVectorObject> MakeDoubleVector(const std::vector<double>& values);

// A null text gives an empty string object (the object's Set accepts no null).
utility::OwnedPtr<IStringObject> MakeStringObject(const char* text);

// A shared value holding a string object with `text`.
utility::OwnedPtr<ISharedTypelessObject> MakeStringValue(std::string text);

// A shared value with `value` as its payload; the handle is emptied once the shared value exists.
utility::OwnedPtr<ISharedTypelessObject> MakeSharedValue(utility::OwnedPtr<IUniqueTypelessObject>&& value);

// An empty trivial holder of `size` bytes (1, 4 or 8; any other size gets 8).
IUniqueTypelessObject* AllocateTrivialHolder(std::size_t size);

// A shared value holding the plain `value` in place, in a trivial holder of its own size, typed as T.
template <class T>
utility::OwnedPtr<ISharedTypelessObject> MakeSharedTrivialValue(T value)
{
    static_assert(sizeof(T) == 1 || sizeof(T) == 4 || sizeof(T) == 8);
    utility::OwnedPtr<IUniqueTypelessObject> unique(AllocateTrivialHolder(sizeof(T)));
    std::memcpy(unique->GetData(), &value, sizeof(T));
    unique->SetValueTypeInfo(utility::TypeInfoOf<T>());
    return MakeSharedValue(std::move(unique));
}

// A compound object holding the entries in list order, without overwriting: of two entries with one
// name the first stays. The list keeps its values; the compound holds sharers of them.
utility::OwnedPtr<ICompoundObject> MakeCompound(std::span<const NamedValue> values);

} // namespace zu::containers
