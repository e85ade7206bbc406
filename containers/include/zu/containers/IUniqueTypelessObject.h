#pragma once

#include "zu/containers/ITypelessObject.h"
#include "zu/utility/ISharedInterface.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::containers
{

// A typeless value owned alone. Trivial form: N raw bytes inline (N = 1, 2, 4, 8, 12, 16, 20, 24, 28, 32),
// 8-byte aligned. Non-trivial form: one owned object of the system (text, vector, list, compound).
class ZU_INTERFACE IUniqueTypelessObject : public ITypelessObject
{
public:
    // Non-trivial form: releases the held object and labels the value "void". Trivial form: nothing.
    virtual void Reset() = 0;
    // The held object (null when none) of the non-trivial form, at its interface's address; the first
    // inline byte of the trivial form. Borrowed.
    virtual void* GetData() = 0;
    virtual const void* GetData() const = 0;
    // Takes ownership of `object`. The non-trivial form holds it (releasing what it held before); the
    // trivial form cannot hold objects and releases it at once. The value type is not changed.
    virtual void SetData(utility::ISharedInterface* object) = 0;
    // Remembers `type` (a static record, possibly of another library; not owned) as the value's type.
    virtual void SetValueTypeInfo(const utility::TypeInfo& type) = 0;

protected:
    IUniqueTypelessObject() = default;
    IUniqueTypelessObject(const IUniqueTypelessObject&) = default;
    IUniqueTypelessObject& operator=(const IUniqueTypelessObject&) = default;
    ~IUniqueTypelessObject() = default;
};

} // namespace zu::containers

ZU_DEFINE_TYPE_NAME(zu::containers::IUniqueTypelessObject, "zu::containers::IUniqueTypelessObject");
