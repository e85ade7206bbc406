/*
 * Lookups and typed accessors over a parsed FBX tree, in which a node holds a name, a list of
 * variant properties and child nodes. Find and FindAll search only direct children. Each property
 * accessor converts one property by index: a type mismatch throws std::runtime_error, and a bad
 * index throws std::out_of_range from at(). Document::FindProperty reads entries of an object's
 * Properties70 child. ReadFile picks the binary or ASCII parser by the file's opening bytes.
 */
#include "zu/testing/fbx/FbxNode.h"

#include "zu/testing/TemporaryFolder.h"

#include <stdexcept>
#include <type_traits>

namespace zu::testing::fbx
{

// Returns the first direct child with that name, or nullptr. The pointer points into children and
// stays valid only while that vector is unchanged.
const Node* Node::Find(std::string_view childName) const
{
    for (const Node& child : children)
        if (child.name == childName)
            return &child;
    return nullptr;
}

// Collects every matching direct child in order; with no match the result is empty, not an error.
std::vector<const Node*> Node::FindAll(std::string_view childName) const
{
    std::vector<const Node*> found;
    for (const Node& child : children)
        if (child.name == childName)
            found.push_back(&child);
    return found;
}

// Any arithmetic alternative, integers included, is widened to double, so an int32 property 7
// gives 7.0. Strings and arrays throw.
double Node::Number(size_t index) const
{
    return std::visit(
        [](const auto& value) -> double
        {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_arithmetic_v<T>)
                return static_cast<double>(value);
            else
                throw std::runtime_error("property is not a number");
        },
        properties.at(index));
}

// Only integral alternatives are accepted; a floating property throws rather than being truncated.
int64_t Node::Integer(size_t index) const
{
    return std::visit(
        [](const auto& value) -> int64_t
        {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_integral_v<T>)
                return static_cast<int64_t>(value);
            else
                throw std::runtime_error("property is not an integer");
        },
        properties.at(index));
}

// Returns a reference into the node itself, so it must not outlive the node.
const std::string& Node::String(size_t index) const
{
    const auto* text = std::get_if<std::string>(&properties.at(index));
    if (!text)
        throw std::runtime_error("property is not a string");
    return *text;
}

// Copies any of the five listed numeric array types element by element into doubles; a scalar
// property throws here even if it is numeric.
std::vector<double> Node::Numbers(size_t index) const
{
    return std::visit(
        [](const auto& value) -> std::vector<double>
        {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::vector<float>> || std::is_same_v<T, std::vector<double>> ||
                          std::is_same_v<T, std::vector<int64_t>> ||
                          std::is_same_v<T, std::vector<int32_t>> || std::is_same_v<T, std::vector<uint8_t>>)
                return std::vector<double>(value.begin(), value.end());
            else
                throw std::runtime_error("property is not an array");
        },
        properties.at(index));
}

// Floating arrays are refused rather than truncated; only the three integral array types convert.
std::vector<int64_t> Node::Integers(size_t index) const
{
    return std::visit(
        [](const auto& value) -> std::vector<int64_t>
        {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::vector<int64_t>> ||
                          std::is_same_v<T, std::vector<int32_t>> || std::is_same_v<T, std::vector<uint8_t>>)
                return std::vector<int64_t>(value.begin(), value.end());
            else
                throw std::runtime_error("property is not an integer array");
        },
        properties.at(index));
}

// Searches top-level nodes only; nested nodes are reached through Node::Find.
const Node* Document::Find(std::string_view name) const
{
    for (const Node& node : nodes)
        if (node.name == name)
            return &node;
    return nullptr;
}

// Each entry is a "P" child whose first property is the name. Entries without properties are
// skipped, and an entry whose first property is not a string makes String throw.
const Node* Document::FindProperty(const Node& object, std::string_view name)
{
    const Node* properties = object.Find("Properties70");
    if (!properties)
        return nullptr;
    for (const Node& entry : properties->children)
        if (entry.name == "P" && !entry.properties.empty() && entry.String(0) == name)
            return &entry;
    return nullptr;
}

Document ReadFile(const std::string& path)
{
    const std::string content = ReadWholeFile(path);
    // The magic is 21 bytes including its trailing NUL, so it is built with an explicit length.
    // Content shorter than that compares unequal and goes to the ASCII reader.
    constexpr std::string_view kBinaryMagic("Kaydara FBX Binary  \0", 21);
    if (std::string_view(content).substr(0, kBinaryMagic.size()) == kBinaryMagic)
        return ReadBinary(std::vector<uint8_t>(content.begin(), content.end()));
    return ReadAscii(content);
}

} // namespace zu::testing::fbx
