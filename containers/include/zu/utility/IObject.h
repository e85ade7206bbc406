#pragma once

#include "zu/utility/ISharedInterface.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::utility
{

// A value object: type identity, copying, value comparison and creation of a new empty object of the same
// class. CopyFrom and Equals answer true for the object itself and false for null or an unrelated class.
class ZU_INTERFACE IObject : public ISharedInterface
{
public:
    // The identity of the object's interface, not of its concrete class.
    virtual const TypeInfo& GetTypeInfo() const = 0;
    virtual bool CopyFrom(const IObject* other) = 0;
    virtual bool Equals(const IObject* other) const = 0;
    // A new empty object of the same concrete class, made by the library that owns the class; the caller
    // owns it.
    virtual IObject* NewInstance() const = 0;

protected:
    IObject() = default;
    IObject(const IObject&) = default;
    IObject& operator=(const IObject&) = default;
    ~IObject() = default;
};

} // namespace zu::utility
