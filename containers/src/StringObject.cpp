/*
 * Implements a text value kept in a std::string. CopyFrom and Equals accept only another
 * StringObject, NewInstance gives an empty one, and Size counts bytes rather than characters.
 */
#include "StringObject.h"

namespace zu::containers
{

const utility::TypeInfo& StringObject::GetTypeInfo() const
{
    return utility::TypeInfoOf<IStringObject>();
}

bool StringObject::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    // Any other class, even another IStringObject implementation, is refused with false, and the
    // text stays unchanged.
    const auto* source = dynamic_cast<const StringObject*>(other);
    if (source == nullptr)
    {
        return false;
    }
    text_ = source->text_;
    return true;
}

bool StringObject::Equals(const utility::IObject* other) const
{
    if (other == this)
    {
        return true;
    }
    const auto* that = dynamic_cast<const StringObject*>(other);
    return that != nullptr && text_ == that->text_;
}

utility::IObject* StringObject::NewInstance() const
{
    return new StringObject();
}

std::uint64_t StringObject::Size() const
{
    return text_.size();
}

void StringObject::Set(const char* text)
{
    // Null is a caller error; an empty text is the harmless reading of it.
    text_.assign(text != nullptr ? text : "");
}

const char* StringObject::CStr() const
{
    // The pointer stays valid until the next Set or until the object is destroyed.
    return text_.c_str();
}

} // namespace zu::containers
