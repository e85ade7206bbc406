#pragma once

#include <cstdint>

#include "zu/containers/ISharedTypelessObject.h"
#include "zu/containers/ITypedVectorObject.h"
#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::containers
{

// The list of values of any type: the vector interface over shared typeless elements, with operations of
// its own. Elements are owned by the vector and never null.
template <>
class ZU_INTERFACE ITypedVectorObject<ISharedTypelessObject> : public utility::IObject
{
public:
    virtual std::uint64_t Size() const = 0;
    // Releases every element.
    virtual void Clear() = 0;
    // Releases and removes the element at `index`; false for an invalid index.
    virtual bool Erase(std::int32_t index) = 0;
    // A new sharer of the element at `index`, owned by the caller (never the element itself); null for an
    // invalid index. Both overloads behave alike.
    virtual ISharedTypelessObject* At(std::int32_t index) = 0;
    virtual ISharedTypelessObject* At(std::int32_t index) const = 0;
    // Appends `value`, taking ownership. If appending fails (std::bad_alloc) the value stays the caller's.
    // A null value is ignored.
    virtual void PushBack(ISharedTypelessObject* value) = 0;
    // The contiguous element pointers, borrowed.
    virtual ISharedTypelessObject* const* Data() const = 0;

protected:
    ITypedVectorObject() = default;
    ITypedVectorObject(const ITypedVectorObject&) = default;
    ITypedVectorObject& operator=(const ITypedVectorObject&) = default;
    ~ITypedVectorObject() = default;
};

using ITypelessVectorObject = ITypedVectorObject<ISharedTypelessObject>;

} // namespace zu::containers

ZU_DEFINE_TYPE_NAME(zu::containers::ITypelessVectorObject, "zu::containers::ITypelessVectorObject");
