/*
 * Writes and reads a compound object's string members in the text archives. StringMemberNames
 * picks the members whose values are strings and refuses the object if any member is of another
 * kind. SaveMetadata writes the count, then a name and a text per member, and LoadMetadata reads
 * them back as string values set on the object. The serialize function picks between the two at
 * compile time and exists only for the three archive types instantiated at the end.
 */
#include "srz/MetadataArchive.h"

#include "containers/Builders.h"
#include "containers/CompoundReaders.h"
#include "containers/ValueAccess.h"
#include "srz/BoundedTextIArchive.h"
#include "zu/containers/Containers.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>

#include <cstdint>
#include <stdexcept>

namespace zu::srz
{

std::vector<std::string> StringMemberNames(const containers::ICompoundObject& metadata)
{
    std::vector<std::string> kept;
    for (std::string& name : containers::GetNames(metadata))
    {
        // Asking with the string type filters the member: a null result means its value is of
        // another kind, and that name is not kept.
        const utility::OwnedPtr<containers::ISharedTypelessObject> value(
            metadata.Get(name.c_str(), &utility::TypeInfoOf<containers::IStringObject>()));
        if (value != nullptr)
        {
            kept.push_back(std::move(name));
        }
    }
    const uint32_t count = metadata.GetCount();
    // Any member left out fails the whole object; for example, 5 members of which 3 are strings
    // give "2 metadata keys were not serialized".
    if (kept.size() < count)
    {
        throw std::runtime_error(std::to_string(count - kept.size()) + " metadata keys were not serialized");
    }
    return kept;
}

} // namespace zu::srz

namespace boost::serialization
{

namespace
{

template <class Archive>
void SaveMetadata(Archive& archive, const zu::containers::ICompoundObject& metadata)
{
    const std::vector<std::string> names = zu::srz::StringMemberNames(metadata);
    const uint64_t count = names.size();
    archive << count;
    for (const std::string& name : names)
    {
        const zu::utility::OwnedPtr<zu::containers::ISharedTypelessObject> value(metadata.Get(name.c_str()));
        if (value == nullptr)
        {
            zu::containers::ThrowBadCast();
        }
        // std::bad_cast when the member turns out to hold no string object.
        const std::string text = zu::containers::GetObject<zu::containers::IStringObject>(*value)->CStr();
        archive << name << text;
    }
}

template <class Archive>
void LoadMetadata(Archive& archive, zu::containers::ICompoundObject& metadata)
{
    uint64_t count = 0;
    archive >> count;
    // The count is a plain number, not a collection size, so nothing is sized from it up front:
    // each pass allocates only the name and text it reads.
    for (uint64_t i = 0; i < count; ++i)
    {
        std::string name;
        std::string text;
        archive >> name >> text;
        const auto value = zu::containers::MakeStringValue(std::move(text));
        metadata.Set(name.c_str(), value.get(), false);
    }
}

} // namespace

// The stored version is not tested: every version so far has the same form.
template <class Archive>
void serialize(Archive& archive, zu::srz::MetadataArchiveForm& form, const unsigned int /*version*/)
{
    if constexpr (Archive::is_saving::value)
    {
        SaveMetadata(archive, *form.metadata);
    }
    else
    {
        LoadMetadata(archive, *form.metadata);
    }
}

template void serialize(archive::text_oarchive&, zu::srz::MetadataArchiveForm&, const unsigned int);
template void serialize(archive::text_iarchive&, zu::srz::MetadataArchiveForm&, const unsigned int);
template void serialize(zu::srz::BoundedTextIArchive&, zu::srz::MetadataArchiveForm&, const unsigned int);

} // namespace boost::serialization
