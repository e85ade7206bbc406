#pragma once

#include "zu/containers/ITypelessObject.h"
#include "zu/containers/IUniqueTypelessObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::containers
{

// A typeless value whose payload (a unique typeless object) is held in shared ownership: every sharer
// sees changes made in place, and the payload is released with its last sharer.
class ZU_INTERFACE ISharedTypelessObject : public ITypelessObject
{
public:
    // The payload's value type, or "void" without a payload.
    const utility::TypeInfo& GetValueTypeInfo() const override
    {
        const IUniqueTypelessObject* payload = GetPayload();
        return payload != nullptr ? payload->GetValueTypeInfo() : utility::TypeInfoOf<void>();
    }

    // Copies `other`'s value into the shared payload in place, so every sharer sees it. False when the
    // value types differ, when only one side has a payload, or when `other` is null.
    virtual bool AssignValue(const ISharedTypelessObject* other) = 0;
    // The payload, borrowed; null when there is none.
    virtual IUniqueTypelessObject* GetPayload() = 0;
    virtual const IUniqueTypelessObject* GetPayload() const = 0;
    // Makes `payload` this object's own payload, taking ownership (null empties the object).
    virtual void SetPayload(IUniqueTypelessObject* payload) = 0;
    // A new sharer of the same payload (empty when this one is); the caller owns it.
    virtual ISharedTypelessObject* Share() const = 0;

protected:
    ISharedTypelessObject() = default;
    ISharedTypelessObject(const ISharedTypelessObject&) = default;
    ISharedTypelessObject& operator=(const ISharedTypelessObject&) = default;
    ~ISharedTypelessObject() = default;
};

} // namespace zu::containers

ZU_DEFINE_TYPE_NAME(zu::containers::ISharedTypelessObject, "zu::containers::ISharedTypelessObject");
