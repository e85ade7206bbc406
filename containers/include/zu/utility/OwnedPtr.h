#pragma once

#include <memory>
#include <type_traits>

namespace zu::utility
{

// Deleter for objects that must be given back through Release.
struct Releaser
{
    template <class T>
    void operator()(T* object) const noexcept
    {
        if (object != nullptr)
        {
            const_cast<std::remove_const_t<T>*>(object)->Release();
        }
    }
};

// Owning pointer to an object that is freed through Release by the library that made it.
template <class T>
using OwnedPtr = std::unique_ptr<T, Releaser>;

} // namespace zu::utility
