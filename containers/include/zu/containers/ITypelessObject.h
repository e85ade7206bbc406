#pragma once

#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::containers
{

// A value of any type together with the identity record of that type.
class ZU_INTERFACE ITypelessObject : public utility::IObject
{
public:
    // The identity of the held value's type; the record of "void" when nothing is held.
    virtual const utility::TypeInfo& GetValueTypeInfo() const = 0;

protected:
    ITypelessObject() = default;
    ITypelessObject(const ITypelessObject&) = default;
    ITypelessObject& operator=(const ITypelessObject&) = default;
    ~ITypelessObject() = default;
};

} // namespace zu::containers
