#pragma once

#include <string>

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

} // namespace zu::dlvo::take
