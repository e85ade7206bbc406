#pragma once

#include <cstdint>

#include "zu/take/ITake.h"
#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::dlvo::take
{

// An ordered list of takes that crosses library boundaries.
class ZU_INTERFACE ITakeCollection : public utility::IObject
{
public:
    virtual uint32_t GetCount() const = 0;
    // Borrowed until the collection changes; null past the end.
    virtual const ITake* GetAt(uint32_t index) const = 0;
    virtual ITake* GetAt(uint32_t index) = 0;
    // Appends a copy; std::bad_cast for anything but this library's own take class.
    virtual void Add(const ITake* take) = 0;
    // Later takes move up one place; an index past the end is ignored.
    virtual void RemoveAt(uint32_t index) = 0;

protected:
    ITakeCollection() = default;
    ITakeCollection(const ITakeCollection&) = default;
    ITakeCollection& operator=(const ITakeCollection&) = default;
    ~ITakeCollection() = default;
};

} // namespace zu::dlvo::take

ZU_DEFINE_TYPE_NAME(zu::dlvo::take::ITakeCollection, "zu::dlvo::take::TakeCollection");
