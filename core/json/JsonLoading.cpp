/*
 * Merges parsed JSON into existing compounds and typeless vectors. Members or elements the target
 * already holds are read in place by ReadInto, which keeps their type through a JsonValueReader;
 * the rest are built fresh by MakeContainerValue and added. Every read carries a joined path and a
 * depth so that errors and the nesting limit can name where they happen.
 */
#include "json/JsonLoading.h"

#include "containers/Cast.h"
#include "containers/CompoundReaders.h"
#include "json/JsonContainerValues.h"
#include "json/JsonParsing.h"
#include "json/JsonReadLog.h"
#include "json/JsonValueReader.h"

#include <set>
#include <string>

namespace zu::utility
{
namespace
{

using namespace zu::containers;

// Example: prefix "cam" and name "[2]" give "cam::[2]"; an empty prefix gives just "[2]".
std::string JoinPath(std::string_view prefix, std::string_view name)
{
    return prefix.empty() ? std::string(name) : std::string(prefix) + "::" + std::string(name);
}

bool IsTooDeep(unsigned depth, std::string_view prefix)
{
    if (depth <= kMaxJsonDepth)
    {
        return false;
    }
    LogJsonReadError("Json value \"" + std::string(prefix) + "\" is nested deeper than " +
                     std::to_string(kMaxJsonDepth) + " levels");
    return true;
}

/// Reads `json` into the existing value; false when it could not be read.
bool ReadInto(ISharedTypelessObject* existing, const rapidjson::Value& json, std::string_view name,
              std::string path, unsigned depth)
{
    JsonValueReader reader;
    reader.json = &json;
    reader.name = name;
    reader.path = std::move(path);
    reader.depth = depth;
    // A null existing value counts as a failed read without logging.
    if (existing == nullptr)
    {
        return false;
    }
    // False from TryConvertTo means no reader matched the stored type, which is logged by type
    // name; otherwise the reader's own success flag is the answer.
    if (!TryConvertTo(existing, reader))
    {
        LogJsonReadError(std::string("Type \"") + existing->GetValueTypeInfo().name + "\" is not supported");
        return false;
    }
    return reader.success;
}

void ReportMissingElements(std::size_t read, std::size_t size)
{
    // Example: 3 elements read into a vector of size 4 warn about index 3; into size 6 they warn
    // about [3, 5]; size 3 or less warns about nothing.
    if (size == read + 1)
    {
        LogJsonReadWarning("Failed to find and load array index " + std::to_string(read));
    }
    else if (size > read + 1)
    {
        LogJsonReadWarning("Failed to find and load array indices in range [" + std::to_string(read) + ", " +
                           std::to_string(size - 1) + "]");
    }
}

} // namespace

bool LoadProperties(const rapidjson::Value::ConstObject& members, std::string_view prefix,
                    ICompoundObject* target, unsigned depth)
{
    if (target == nullptr || IsTooDeep(depth, prefix))
    {
        return false;
    }
    const std::vector<std::string> names = GetNames(*target);
    // Names are struck off as the text supplies them; those left at the end are the members the
    // text lacks.
    std::set<std::string> unseen(names.begin(), names.end());
    bool allRead = true;
    for (const auto& member : members)
    {
        // Taken as a C string: a name ends at its first NUL.
        const std::string name = member.name.GetString();
        if (target->Has(name.c_str()))
        {
            unseen.erase(name);
            const OwnedPtr<ISharedTypelessObject> existing(target->Get(name.c_str()));
            // ReadInto is evaluated first so that one failed member does not skip reading the
            // rest.
            allRead =
                ReadInto(existing.get(), member.value, name, JoinPath(prefix, name), depth + 1) && allRead;
        }
        else
        {
            const auto shared = MakeSharedPayload(MakeContainerValue(member.value, depth + 1));
            target->Set(name.c_str(), shared.get(), false);
        }
    }
    for (const std::string& name : unseen)
    {
        LogJsonReadWarning("Failed to find and load property \"" + name + "\"");
    }
    return allRead;
}

bool LoadArrayElements(const rapidjson::Value::ConstArray& elements, std::string_view prefix,
                       ITypelessVectorObject* target, unsigned depth)
{
    if (target == nullptr || IsTooDeep(depth, prefix))
    {
        return false;
    }
    const std::size_t size = target->Size();
    bool allRead = true;
    std::size_t index = 0;
    for (const auto& element : elements)
    {
        // Indices below the vector's current size read into the existing element and later ones
        // are appended, so the vector grows to the text's length but never shrinks.
        if (index < size)
        {
            const std::string name = "[" + std::to_string(index) + "]";
            const OwnedPtr<ISharedTypelessObject> existing(target->At(static_cast<int32_t>(index)));
            allRead = ReadInto(existing.get(), element, name, JoinPath(prefix, name), depth + 1) && allRead;
        }
        else
        {
            auto shared = MakeSharedPayload(MakeContainerValue(element, depth + 1));
            target->PushBack(shared.get());
            shared.release(); // the vector owns it now
        }
        ++index;
    }
    ReportMissingElements(index, size);
    return allRead;
}

} // namespace zu::utility
