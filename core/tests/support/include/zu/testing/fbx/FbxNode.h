#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zu::testing::fbx
{

// Raw bytes (type R).
struct Bytes
{
    std::vector<uint8_t> bytes;
    bool operator==(const Bytes&) const = default;
};

// A property as read. Text files do not keep the width of numbers: their integers read as int64_t, their
// reals as double, their arrays as vectors of those two.
using Value =
    std::variant<bool, int16_t, int32_t, float, double, int64_t, std::string, Bytes, std::vector<float>,
                 std::vector<double>, std::vector<int64_t>, std::vector<int32_t>, std::vector<uint8_t>>;

// One node of a document: name, properties and children.
struct Node
{
    std::string name;
    std::vector<Value> properties;
    std::vector<Node> children;

    // The first child of the name, or null.
    const Node* Find(std::string_view childName) const;
    // Every child of the name.
    std::vector<const Node*> FindAll(std::string_view childName) const;

    // Property i as a number (any scalar numeric type); throws when it is not one.
    double Number(size_t index) const;
    int64_t Integer(size_t index) const;
    const std::string& String(size_t index) const;
    // Property i, an array of any numeric type, as doubles; throws when it is not an array.
    std::vector<double> Numbers(size_t index) const;
    // Property i, an integer array, as int64_t.
    std::vector<int64_t> Integers(size_t index) const;
};

struct Document
{
    bool binary = false;
    uint32_t version = 0;
    std::vector<Node> nodes;
    // Binary: the offset of the byte after the top-level null record (where the footer starts).
    uint64_t footerOffset = 0;

    const Node* Find(std::string_view name) const;

    // The Properties70 entry "P" of an object whose first property is the name, or null.
    static const Node* FindProperty(const Node& object, std::string_view name);
};

// Binary FBX 7.x. Throws std::runtime_error on anything malformed: bad header, offsets that do not nest,
// missing null records, unknown types, arrays that do not inflate to their size.
Document ReadBinary(const std::vector<uint8_t>& bytes);
// Text FBX. Throws std::runtime_error on a syntax error.
Document ReadAscii(std::string_view text);
// Either form, by the file's first bytes.
Document ReadFile(const std::string& path);

} // namespace zu::testing::fbx
