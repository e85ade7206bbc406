/*
 * Defines the dictionary order for attribute names, the prim spec whose attributes are kept sorted
 * by it, and how a stage defines or reuses root prims.
 */
#include "export/outputs/usd/UsdStage.h"

#include <algorithm>
#include <cctype>

namespace zu::dlvo::exporter::usd
{

namespace
{

unsigned char Folded(char c)
{
    return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

bool DictionaryLess(std::string_view left, std::string_view right)
{
    // Compares with case folded first: "focusDistance" against "fStop" compares 'o' with 's' and
    // is less.
    const bool foldedLess =
        std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                     [](char a, char b) { return Folded(a) < Folded(b); });
    if (foldedLess)
    {
        return true;
    }
    const bool foldedGreater =
        std::lexicographical_compare(right.begin(), right.end(), left.begin(), left.end(),
                                     [](char a, char b) { return Folded(a) < Folded(b); });
    // Only names equal after folding reach the byte comparison, so "A" comes before "a" (65 < 97),
    // and a name is never less than itself.
    return !foldedGreater && left < right;
}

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
    // This search needs attributes_ sorted by DictionaryLess, which inserting at the found
    // position keeps. Inserting into the vector can move its elements, so references returned
    // earlier may stop being valid.
    const auto position = std::lower_bound(attributes_.begin(), attributes_.end(), name,
                                           [](const Attribute& attribute, std::string_view key)
                                           { return DictionaryLess(attribute.name, key); });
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

PrimSpec* Stage::DefinePrim(std::string_view path, std::string_view typeName)
{
    // "/Cam" names "Cam", while "/", "Cam" and "/a/b" all return null.
    if (path.size() < 2 || path.front() != '/' || path.find('/', 1) != std::string_view::npos)
    {
        return nullptr;
    }
    const std::string_view name = path.substr(1);
    auto& prims = rootLayer_.rootPrims;
    const auto found = std::find_if(prims.begin(), prims.end(),
                                    [name](const PrimSpec& prim) { return prim.GetName() == name; });
    // A prim that already exists keeps its first type; the typeName given here is then ignored.
    if (found != prims.end())
    {
        return &*found;
    }
    // emplace_back on a deque leaves earlier prims where they are, so schemas holding them stay
    // valid.
    return &prims.emplace_back(std::string(typeName), std::string(name));
}

} // namespace zu::dlvo::exporter::usd
