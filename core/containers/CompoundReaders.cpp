/*
 * Reads a compound's member names and its text members. Missing or mismatched members become empty
 * names or the caller's default rather than errors.
 */
#include "containers/CompoundReaders.h"

#include <typeinfo>

namespace zu::containers
{

std::vector<std::string> GetNames(const ICompoundObject& compound)
{
    const std::uint32_t count = compound.GetCount();
    // GetNames fills at most count entries. Any entry it leaves null becomes an empty name.
    std::vector<const char*> buffer(count, nullptr);
    compound.GetNames(buffer.data(), count);
    std::vector<std::string> names;
    names.reserve(count);
    for (const char* name : buffer)
    {
        names.emplace_back(name != nullptr ? name : "");
    }
    return names;
}

std::string GetOr(const std::string& path, const ICompoundObject& compound, std::string defaultValue)
{
    const utility::OwnedPtr<ISharedTypelessObject> member(compound.Get(path.c_str(), nullptr));
    // Only a member whose type id is the string object's is read, so a number member gives the
    // default, not its text form.
    if (member == nullptr || member->GetPayload() == nullptr || !HoldsType<IStringObject>(member.get()))
    {
        return defaultValue;
    }
    try
    {
        const ISharedTypelessObject& text = *member;
        return GetObject<IStringObject>(text)->CStr();
    }
    catch (const std::bad_cast&)
    {
        // Labelled as a text but holding none.
        return defaultValue;
    }
}

} // namespace zu::containers
