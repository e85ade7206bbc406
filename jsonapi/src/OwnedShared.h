#pragma once

#include "zu/utility/OwnedPtr.h"

#include <memory>

namespace zu::api
{
// Holds an object of another library that ends through its Release; empty for null.
template <class T>
std::shared_ptr<T> HoldReleased(T* object)
{
    if (object == nullptr)
    {
        return {};
    }
    return std::shared_ptr<T>(object, utility::Releaser{});
}
} // namespace zu::api
