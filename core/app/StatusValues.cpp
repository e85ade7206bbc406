#include "app/StatusValues.h"

#include "containers/Builders.h"
#include "take/CompoundValue.h"
#include "zu/containers/Allocators.h"

#include <utility>

namespace zu::dlvo::app
{
namespace
{
using containers::ISharedTypelessObject;
using containers::IUniqueTypelessObject;
using utility::OwnedPtr;
} // namespace

OwnedPtr<ISharedTypelessObject> MakeBoolStatus(bool value)
{
    return containers::MakeSharedTrivialValue(value);
}

OwnedPtr<ISharedTypelessObject> MakeUInt32Status(std::uint32_t value)
{
    return containers::MakeSharedTrivialValue(value);
}

OwnedPtr<ISharedTypelessObject> MakeUInt64Status(std::uint64_t value)
{
    return containers::MakeSharedTrivialValue(value);
}

OwnedPtr<ISharedTypelessObject> MakeDoubleStatus(double value)
{
    return containers::MakeSharedTrivialValue(value);
}

OwnedPtr<ISharedTypelessObject> MakeProcessStateStatus(ProcessState value)
{
    return containers::MakeSharedTrivialValue(value);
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
