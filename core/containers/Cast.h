#pragma once

#include "containers/BadCast.h"
#include "containers/ConversionSwitch.h"
#include "containers/Visit.h"

#include <optional>

// The entry points of every typed read of a typeless value. They differ only in how they report that
// no conversion applied and which exceptions they let out:
//   Cast        the value, or std::bad_cast;
//   TryCast     an optional, empty when nothing applied or anything at all was thrown;
//   Convert     writes the caller's output, false when nothing applied; exceptions pass;
//   TryConvert  the same for a value of statically known kind, false for null; exceptions pass;
//   TryConvertTo  hands the stored value to a visitor (see Visit.h).
namespace zu::containers
{

namespace detail
{

// Tries the value as unique, then as shared; a unique value the switch does not handle is not retried.
template <class T>
bool ConvertByKind(const ITypelessObject* value, T& out)
{
    if (const auto* unique = dynamic_cast<const IUniqueTypelessObject*>(value))
    {
        if (ConvertUnique(*unique, unique->GetValueTypeInfo().id, out))
        {
            return true;
        }
    }
    if (const auto* shared = dynamic_cast<const ISharedTypelessObject*>(value))
    {
        if (ConvertShared(*shared, shared->GetValueTypeInfo().id, out))
        {
            return true;
        }
    }
    return false;
}

} // namespace detail

template <ConversionTarget T>
T Cast(const ITypelessObject* value)
{
    T out{};
    if (!detail::ConvertByKind(value, out))
    {
        ThrowBadCast();
    }
    return out;
}

template <ConversionTarget T>
std::optional<T> TryCast(const ITypelessObject* value)
{
    try
    {
        return Cast<T>(value);
    }
    catch (...)
    {
        return std::nullopt;
    }
}

template <ConversionTarget T>
bool Convert(const ITypelessObject* value, T& out)
{
    return detail::ConvertByKind(value, out);
}

template <ConversionTarget T>
bool TryConvert(const IUniqueTypelessObject* value, T& out)
{
    return value != nullptr && ConvertUnique(*value, value->GetValueTypeInfo().id, out);
}

template <ConversionTarget T>
bool TryConvert(const ISharedTypelessObject* value, T& out)
{
    return value != nullptr && ConvertShared(*value, value->GetValueTypeInfo().id, out);
}

// Lets the visitor operation of the target's kind fill the target's stored value in place.
template <class Visitor>
bool TryConvertTo(ITypelessObject* target, Visitor& visitor)
{
    if (auto* unique = dynamic_cast<IUniqueTypelessObject*>(target))
    {
        if (VisitUnique(*unique, unique->GetValueTypeInfo().id, visitor))
        {
            return true;
        }
    }
    if (auto* shared = dynamic_cast<ISharedTypelessObject*>(target))
    {
        return VisitShared(*shared, shared->GetValueTypeInfo().id, visitor);
    }
    return false;
}

} // namespace zu::containers
