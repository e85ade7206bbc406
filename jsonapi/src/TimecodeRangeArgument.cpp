#include "TimecodeRangeArgument.h"

#include "take/ReadTake.h"
#include "zu/containers/Allocators.h"
#include "zu/utility/OwnedPtr.h"
#include "json/JsonReading.h"

namespace zu::api
{
namespace
{
// A compound as a typeless value, the form the take model's readers take: a unique object holding it
// under a shared one. The shared value owns the compound.
utility::OwnedPtr<containers::ISharedTypelessObject>
WrapCompound(utility::OwnedPtr<containers::ICompoundObject> compound)
{
    utility::OwnedPtr<containers::IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    unique->SetData(compound.release());
    unique->SetValueTypeInfo(utility::TypeInfoOf<containers::ICompoundObject>());
    utility::OwnedPtr<containers::ISharedTypelessObject> shared(ZuSharedTypelessObjectAllocator());
    shared->SetPayload(unique.release());
    return shared;
}
} // namespace

std::optional<time::TimecodeRange> ReadTimecodeRangeArgument(std::string_view text)
{
    utility::OwnedPtr<containers::ICompoundObject> compound(ZuCompoundObjectAllocator());
    if (!utility::ReadJson(text, compound.get()))
    {
        return std::nullopt;
    }
    const utility::OwnedPtr<containers::ISharedTypelessObject> value = WrapCompound(std::move(compound));
    return dlvo::take::ReadTimecodeRange(value.get(), time::TimecodeRange());
}
} // namespace zu::api
