/*
 * Keeps a prim's attributes sorted by DictionaryLess, so creation can binary-search its place,
 * while lookup by exact name scans them in order.
 */
#include "export/outputs/usd/UsdPrimSpec.h"

#include "export/outputs/usd/DictionaryOrder.h"

#include <algorithm>

namespace zu::dlvo::exporter::usd
{

PrimSpec::PrimSpec(std::string typeName, std::string name)
    : typeName_(std::move(typeName)), name_(std::move(name))
{
}

const Attribute* PrimSpec::FindAttribute(std::string_view name) const
{
    const auto found = std::find_if(attributes_.begin(), attributes_.end(),
                                    [name](const Attribute& attribute) { return attribute.name == name; });
    return found == attributes_.end() ? nullptr : &*found;
}

Attribute& PrimSpec::GetOrCreateAttribute(std::string_view name, ValueType type, Variability variability)
{
    // This search needs attributes_ sorted by DictionaryLess, and inserting at the found position
    // keeps that true. Inserting into the vector can move its elements, so references returned
    // earlier may stop being valid.
    const auto position = std::lower_bound(attributes_.begin(), attributes_.end(), name,
                                           [](const Attribute& attribute, std::string_view key)
                                           { return DictionaryLess(attribute.name, key); });
    // The match must be exact, since names that differ only in case are separate attributes
    // ordered by their bytes.
    if (position != attributes_.end() && position->name == name)
    {
        return *position;
    }
    Attribute attribute;
    attribute.name = std::string(name);
    attribute.type = type;
    attribute.variability = variability;
    return *attributes_.insert(position, std::move(attribute));
}

} // namespace zu::dlvo::exporter::usd
