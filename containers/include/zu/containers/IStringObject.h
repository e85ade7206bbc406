#pragma once

#include <cstdint>

#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::containers
{

// A text of bytes.
class ZU_INTERFACE IStringObject : public utility::IObject
{
public:
    // Length of the text in bytes.
    virtual std::uint64_t Size() const = 0;
    // Replaces the text by a copy of the zero-terminated `text` (not null).
    virtual void Set(const char* text) = 0;
    // The zero-terminated text, borrowed until the next change or the release of the object.
    virtual const char* CStr() const = 0;

protected:
    IStringObject() = default;
    IStringObject(const IStringObject&) = default;
    IStringObject& operator=(const IStringObject&) = default;
    ~IStringObject() = default;
};

} // namespace zu::containers

ZU_DEFINE_TYPE_NAME(zu::containers::IStringObject, "zu::containers::IStringObject");
