#pragma once

#include "zu/utility/Visibility.h"

namespace zu::utility
{

// Root of every object handed from one library to another. The object is destroyed by the library that
// made it, through Release, and never by other means: the destructor is protected.
class ZU_INTERFACE ISharedInterface
{
public:
    virtual void Release() = 0;

protected:
    ISharedInterface() = default;
    ISharedInterface(const ISharedInterface&) = default;
    ISharedInterface& operator=(const ISharedInterface&) = default;
    ~ISharedInterface() = default;
};

} // namespace zu::utility
