/*
 * Wraps a text in a new string object owned by the caller.
 */
#include "containers/StringObjectFromText.h"

namespace zu::containers
{

utility::OwnedPtr<IStringObject> MakeStringObject(const std::string& text)
{
    utility::OwnedPtr<IStringObject> object(ZuStringObjectAllocator());
    object->Set(text.c_str());
    return object;
}

} // namespace zu::containers
