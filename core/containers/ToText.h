#pragma once

#include "containers/NumericConversion.h"
#include "containers/TextNumbers.h"
#include "zu/containers/IStringObject.h"
#include "zu/containers/ITypedVectorObject.h"

#include <span>
#include <string>
#include <type_traits>

// Text forms of values: "true"/"false", plain decimal integers (8-bit ones as numbers, never as
// characters), reals with "%f" in the classic locale, and lists as "[" + ", "-joined elements + "]".
namespace zu::containers
{

namespace detail
{

template <NumericElement T>
std::string ScalarText(T value)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        return text::FormatReal(static_cast<double>(value));
    }
    else if constexpr (std::is_signed_v<T>)
    {
        return text::FormatSigned(static_cast<int64_t>(value));
    }
    else
    {
        return text::FormatUnsigned(static_cast<uint64_t>(value));
    }
}

} // namespace detail

inline bool ToText(bool value, std::string& out)
{
    out = value ? "true" : "false";
    return true;
}

template <NumericElement T>
bool ToText(T value, std::string& out)
{
    out = detail::ScalarText(value);
    return true;
}

inline bool ToText(const IStringObject& value, std::string& out)
{
    out = value.CStr();
    return true;
}

// The list form of contiguous elements.
template <NumericElement E>
bool ToText(std::span<const E> elements, std::string& out)
{
    out = "[";
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        if (i > 0)
        {
            out += ", ";
        }
        out += detail::ScalarText(elements[i]);
    }
    out += "]";
    return true;
}

template <NumericElement E>
bool ToText(const ITypedVectorObject<E>& vector, std::string& out)
{
    const auto size = static_cast<std::size_t>(vector.Size());
    return ToText(std::span<const E>(size == 0 ? nullptr : vector.Data(), size), out);
}

} // namespace zu::containers
