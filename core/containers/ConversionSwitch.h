#pragma once

#include "containers/BadCast.h"
#include "containers/FromText.h"
#include "containers/NumericConversion.h"
#include "containers/ToText.h"
#include "containers/ValueAccess.h"
#include "containers/ValueKinds.h"
#include "containers/VectorView.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// The type switch that reads a typeless value as one plain type T: a text, a boolean, a number or a
// vector of numbers. The kind of the value is found from its type id; for each (kind, T) pair the value
// is converted, formatted, parsed, or refused with std::bad_cast. Kinds outside the switch ("void", a
// list of values, any other type) are not handled and leave the destination unchanged.
namespace zu::containers
{

template <class T>
struct IsNumericVector : std::false_type
{
};

template <NumericElement E>
struct IsNumericVector<std::vector<E>> : std::true_type
{
};

template <class T>
concept ConversionTarget = std::is_same_v<T, std::string> || PlainScalar<T> || IsNumericVector<T>::value;

namespace detail
{

// A stored boolean is read as its byte: a value written by another library may hold any byte.
template <class S, class Source>
S ReadScalar(const Source& source)
{
    if constexpr (std::is_same_v<S, bool>)
    {
        return *reinterpret_cast<const unsigned char*>(GetValue<bool>(source)) != 0;
    }
    else
    {
        return *GetValue<S>(source);
    }
}

template <class T, class S, class Source>
bool ConvertKind(kind::Scalar<S>, const Source& source, T& out)
{
    if constexpr (IsNumericVector<T>::value)
    {
        ThrowBadCast();
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        return ToText(ReadScalar<S>(source), out);
    }
    else
    {
        out = ConvertNumber<T>(ReadScalar<S>(source));
        return true;
    }
}

template <class T, class P, class Source>
bool ConvertKind(kind::Pointer<P>, const Source&, T&)
{
    ThrowBadCast();
}

template <class T, class Source>
bool ConvertKind(kind::Text, const Source& source, T& out)
{
    std::string text = GetObject<IStringObject>(source)->CStr();
    if constexpr (std::is_same_v<T, std::string>)
    {
        out = std::move(text);
    }
    else
    {
        FromText(text, out);
    }
    return true;
}

template <class D, class E>
void ConvertElements(std::span<const E> elements, std::vector<D>& out)
{
    out.resize(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        out[i] = ConvertNumber<D>(elements[i]);
    }
}

template <class T, class E, class Source>
bool ConvertKind(kind::Vector<E>, const Source& source, T& out)
{
    if constexpr (std::is_same_v<T, std::string>)
    {
        return ToText(VectorElements<E>(source), out);
    }
    else if constexpr (IsNumericVector<T>::value)
    {
        ConvertElements(VectorElements<E>(source), out);
        return true;
    }
    else
    {
        ThrowBadCast();
    }
}

template <class T, class Source>
bool ConvertKind(kind::Compound, const Source&, T&)
{
    ThrowBadCast();
}

// Tests the kinds in order; the first whose id matches decides, the later ones are not tested.
template <class T, class Source, class... Kinds>
bool RunConversionSwitch(const Source& source, std::uint32_t id, T& out, kind::List<Kinds...>)
{
    bool handled = false;
    (void)((id == kind::Id<Kinds>() ? (handled = ConvertKind<T>(Kinds{}, source, out), true) : false) || ...);
    return handled;
}

} // namespace detail

// Reads a uniquely held value, whose value type id the caller has read, as T. True when a kind matched;
// false, with `out` unchanged, for a kind outside the switch; std::bad_cast for a refused pair or a
// text that does not parse.
template <ConversionTarget T>
bool ConvertUnique(const IUniqueTypelessObject& source, std::uint32_t id, T& out)
{
    return detail::RunConversionSwitch(source, id, out, kind::ConversionKinds{});
}

// The same for a shared value (the id of its payload's value type; "void" without payload).
template <ConversionTarget T>
bool ConvertShared(const ISharedTypelessObject& source, std::uint32_t id, T& out)
{
    return detail::RunConversionSwitch(source, id, out, kind::ConversionKinds{});
}

} // namespace zu::containers
