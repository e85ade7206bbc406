#pragma once

#include "json/JsonLevelGuard.h"

#include <span>
#include <type_traits>

namespace zu::containers
{

template <class T>
void WriteJsonElements(json::JsonStreamWriter& writer, std::span<const T> elements)
{
    // Both 8-bit vectors are known as the signed one.
    using Written = std::conditional_t<std::is_same_v<T, uint8_t>, int8_t, T>;
    JsonLevelGuard array(writer, JsonLevelGuard::Kind::Array);
    for (const T& element : elements)
    {
        WriteValue(writer, static_cast<Written>(element));
    }
    array.Close();
}

template <class T>
void WriteJsonArray(json::JsonStreamWriter& writer, const ITypedVectorObject<T>& vector)
{
    const auto size = static_cast<std::size_t>(vector.Size());
    WriteJsonElements<T>(writer, std::span<const T>(size == 0 ? nullptr : vector.Data(), size));
}

} // namespace zu::containers
