#pragma once

#include <cstdint>

#include "zu/take/IContext.h"
#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::dlvo::take
{

// An ordered list of export contexts that crosses library boundaries.
class ZU_INTERFACE IContextCollection : public utility::IObject
{
public:
    virtual uint32_t GetCount() const = 0;
    // Borrowed until the collection changes; null past the end.
    virtual const IContext* GetAt(uint32_t index) const = 0;
    virtual IContext* GetAt(uint32_t index) = 0;
    // Appends a copy; std::bad_cast for anything but this library's own context class.
    virtual void Add(const IContext* context) = 0;
    // Later contexts move up one place; an index past the end is ignored.
    virtual void RemoveAt(uint32_t index) = 0;

protected:
    IContextCollection() = default;
    IContextCollection(const IContextCollection&) = default;
    IContextCollection& operator=(const IContextCollection&) = default;
    ~IContextCollection() = default;
};

} // namespace zu::dlvo::take

ZU_DEFINE_TYPE_NAME(zu::dlvo::take::IContextCollection, "zu::dlvo::take::ContextCollection");
