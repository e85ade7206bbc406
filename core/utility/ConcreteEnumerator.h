#pragma once

#include "utility/PositionEnumerator.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace zu::utility
{

namespace enumerator_detail
{
// The element's address, or the pointer it already is (raw or smart).
template <class Element>
auto AddressOf(Element& element)
{
    if constexpr (std::is_pointer_v<std::remove_cv_t<Element>>)
    {
        return element;
    }
    else if constexpr (requires { element.get(); })
    {
        return element.get();
    }
    else
    {
        return &element;
    }
}
} // namespace enumerator_detail

// Walks a vector of concrete elements (held by value or by pointer) as E
// pointers. It owns none of them and is valid while the vector is unchanged.
// Vector may be const-qualified; E must then be too.
template <class E, class Vector>
class ConcreteEnumerator : public PositionEnumerator<E*, decltype(std::declval<Vector&>().begin())>
{
public:
    using Iterator = decltype(std::declval<Vector&>().begin());

    explicit ConcreteEnumerator(Vector& elements)
        : PositionEnumerator<E*, Iterator>(elements.begin(), elements.end())
    {
    }

protected:
    E* ElementAt(Iterator position) const override { return enumerator_detail::AddressOf(*position); }
};

} // namespace zu::utility
