/*
 * Entry points for reading JSON text into containers: each parses the whole text first, then
 * checks the root kind and hands the members or elements to LoadProperties or LoadArrayElements.
 * The overloads that take a target merge into it; the others build a fresh compound or vector and
 * return it only when the read reports success, which a fresh target with no existing members
 * gives once the text has parsed.
 */
#include "json/JsonReading.h"

#include "json/JsonContainerValues.h"
#include "json/JsonLoading.h"
#include "json/JsonParsing.h"
#include "json/JsonReadLog.h"

namespace zu::utility
{
namespace
{

using namespace zu::containers;

bool ReadObjectRoot(const rapidjson::Document& document, ICompoundObject* target)
{
    if (!document.IsObject())
    {
        LogJsonReadError("Failed to read Json because the expected root object was not found");
        return false;
    }
    return LoadProperties(document.GetObject(), "", target);
}

bool ReadArrayRoot(const rapidjson::Document& document, ITypelessVectorObject* target)
{
    if (!document.IsArray())
    {
        LogJsonReadError("Failed to read Json because the expected root array was not found");
        return false;
    }
    return LoadArrayElements(document.GetArray(), "", target);
}

} // namespace

OwnedPtr<IUniqueTypelessObject> ReadJson(std::string_view text)
{
    rapidjson::Document document;
    if (!ParseJsonDocument(text, document))
    {
        return nullptr;
    }
    if (document.IsObject())
    {
        OwnedPtr<ICompoundObject> compound(ZuCompoundObjectAllocator());
        // On a failed read the compound is freed by its OwnedPtr and null is returned.
        return ReadObjectRoot(document, compound.get()) ? MakeObjectValue(std::move(compound)) : nullptr;
    }
    if (document.IsArray())
    {
        OwnedPtr<ITypelessVectorObject> vector(ZuTypelessVectorObjectAllocator());
        return ReadArrayRoot(document, vector.get()) ? MakeObjectValue(std::move(vector)) : nullptr;
    }
    // A root that is a string, number, bool or null ends here.
    LogJsonReadError("Failed to read Json because the root was not a object or an array");
    return nullptr;
}

OwnedPtr<ICompoundObject> ReadJsonObject(std::string_view text)
{
    OwnedPtr<ICompoundObject> compound(ZuCompoundObjectAllocator());
    // Goes through the merging overload; on a fresh compound every member is simply added as read.
    return ReadJson(text, compound.get()) ? std::move(compound) : nullptr;
}

bool ReadJson(std::string_view text, ICompoundObject* target)
{
    if (target == nullptr)
    {
        return false;
    }
    rapidjson::Document document;
    return ParseJsonDocument(text, document) && ReadObjectRoot(document, target);
}

OwnedPtr<ITypelessVectorObject> ReadJsonArray(std::string_view text)
{
    OwnedPtr<ITypelessVectorObject> vector(ZuTypelessVectorObjectAllocator());
    return ReadJson(text, vector.get()) ? std::move(vector) : nullptr;
}

bool ReadJson(std::string_view text, ITypelessVectorObject* target)
{
    if (target == nullptr)
    {
        return false;
    }
    rapidjson::Document document;
    return ParseJsonDocument(text, document) && ReadArrayRoot(document, target);
}

} // namespace zu::utility
