#pragma once

#include "log/Log.h"

#include <optional>
#include <string>
#include <string_view>

// What the setters of the model share: how they take a text and how they refuse an object of another
// class.
namespace zu::dlvo::take
{

// The text setters of the model copy their argument; a null pointer leaves the field as it is.
inline void AssignUnlessNull(std::string& field, const char* text)
{
    if (text != nullptr)
    {
        field = text;
    }
}

// The warning of a setter that was handed an object of a class other than its own.
inline void LogCastFailed(std::string_view operation)
{
    log::Log(log::Level::Warning, operation, "Cast failed");
}

// Copies a value of this library's own class (a range, a slate) into the field; anything else is refused
// with a warning under the setter's name.
template <class Concrete, class Interface>
void AssignOwnClass(Concrete& field, const Interface* value, const char* operation)
{
    const auto* source = dynamic_cast<const Concrete*>(value);
    if (source == nullptr)
    {
        LogCastFailed(operation);
        return;
    }
    field = *source;
}

// Copies a value of this library's own class into an optional field; anything else is refused with a
// warning under the setter's name.
template <class Concrete, class Interface>
void AssignOptional(std::optional<Concrete>& field, const Interface* value, const char* operation)
{
    const auto* source = dynamic_cast<const Concrete*>(value);
    if (source == nullptr)
    {
        LogCastFailed(operation);
        return;
    }
    field = *source;
}

} // namespace zu::dlvo::take
