#include "app/StatusValues.h"

#include "containers/Builders.h"
#include "take/CompoundValue.h"
#include "zu/containers/Allocators.h"

#include <cstring>
#include <utility>

namespace zu::dlvo::app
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

// Plain values are stored in place, in a holder of their own size.
template <class T>
OwnedPtr<ISharedTypelessObject> MakeTrivialStatus(T value)
{
    static_assert(sizeof(T) == 1 || sizeof(T) == 4 || sizeof(T) == 8);
    OwnedPtr<IUniqueTypelessObject> unique(AllocateTrivial(sizeof(T)));
    std::memcpy(unique->GetData(), &value, sizeof(T));
    unique->SetValueTypeInfo(utility::TypeInfoOf<T>());
    return containers::MakeSharedValue(std::move(unique));
}
} // namespace

OwnedPtr<ISharedTypelessObject> MakeBoolStatus(bool value)
{
    return MakeTrivialStatus(value);
}

OwnedPtr<ISharedTypelessObject> MakeUInt32Status(std::uint32_t value)
{
    return MakeTrivialStatus(value);
}

OwnedPtr<ISharedTypelessObject> MakeUInt64Status(std::uint64_t value)
{
    return MakeTrivialStatus(value);
}

OwnedPtr<ISharedTypelessObject> MakeDoubleStatus(double value)
{
    return MakeTrivialStatus(value);
}

OwnedPtr<ISharedTypelessObject> MakeProcessStateStatus(ProcessState value)
{
    return MakeTrivialStatus(value);
}

OwnedPtr<ISharedTypelessObject> MakeTextStatus(std::string text)
{
    return containers::MakeStringValue(std::move(text));
}

OwnedPtr<ISharedTypelessObject> MakeCompoundStatus(OwnedPtr<containers::ICompoundObject>&& compound)
{
    return containers::MakeCompoundValue(std::move(compound));
}

OwnedPtr<ISharedTypelessObject> MakeTakeStatus(const take::Take& take)
{
    OwnedPtr<IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    unique->SetData(new take::Take(take));
    unique->SetValueTypeInfo(utility::TypeInfoOf<take::Take>());
    return containers::MakeSharedValue(std::move(unique));
}
} // namespace zu::dlvo::app
