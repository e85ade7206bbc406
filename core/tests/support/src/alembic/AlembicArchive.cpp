/*
 * Provides lookups over an Alembic archive that has already been read into memory. Sample times
 * come from a time sampling's stored times. A property's sample index is mapped onto its list of
 * stored samples by the changed range, and the raw bytes of that sample are turned into typed
 * values. Objects and properties are found by name, and a property path separated by '/' is
 * followed from an object's top-level properties down through compound children.
 */
#include "zu/testing/alembic/AlembicArchive.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace zu::testing::alembic
{

namespace
{

template <typename T>
std::vector<T> Values(const std::vector<uint8_t>& bytes)
{
    // Any trailing bytes that do not fill a whole T are dropped; for example, 10 bytes read as
    // double give one value. memcpy is used so the copy has no alignment requirement on the source
    // bytes.
    std::vector<T> values(bytes.size() / sizeof(T));
    if (!values.empty())
    {
        std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
    }
    return values;
}

} // namespace

double TimeSamplingEntry::TimeOf(std::size_t index) const
{
    if (storedTimes.empty())
    {
        throw std::runtime_error("time sampling without times");
    }
    // For acyclic sampling, each sample has its own stored time; at() throws std::out_of_range
    // when the index is past the last one.
    if (timePerCycle == kAcyclicTimePerCycle)
    {
        return storedTimes.at(index);
    }
    const std::size_t perCycle = storedTimes.size();
    // For cyclic sampling, the stored times repeat every cycle, shifted by timePerCycle. For
    // example, times {0.0, 0.5} with timePerCycle 1.0 and index 3 give 0.5 + 1.0 * 1 = 1.5.
    return storedTimes[index % perCycle] + timePerCycle * static_cast<double>(index / perCycle);
}

std::string StoredSample::KeyHex() const
{
    std::string text;
    // Two hex digits plus the terminating NUL written by snprintf; each byte adds two characters,
    // so a 16-byte key gives 32.
    char digits[3];
    for (const uint8_t byte : key)
    {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

const StoredSample& PropertyEntry::SampleAt(std::size_t index) const
{
    if (index >= sampleCount || stored.empty())
    {
        throw std::out_of_range("sample index out of range: " + name);
    }
    std::size_t slot = 0;
    // When both ends are 0, every index maps to the first stored sample, so the value is constant
    // over time.
    if (firstChanged == 0 && lastChanged == 0)
    {
        slot = 0;
    }
    else if (index < firstChanged)
    {
        slot = 0;
    }
    else if (index >= lastChanged)
    {
        slot = lastChanged - firstChanged + 1;
    }
    else
    {
        slot = index - firstChanged + 1;
    }
    return stored.at(slot);
}

std::vector<double> PropertyEntry::DoublesAt(std::size_t index) const
{
    return Values<double>(SampleAt(index).bytes);
}

std::vector<float> PropertyEntry::FloatsAt(std::size_t index) const
{
    return Values<float>(SampleAt(index).bytes);
}

std::vector<uint32_t> PropertyEntry::UInt32sAt(std::size_t index) const
{
    return Values<uint32_t>(SampleAt(index).bytes);
}

std::string PropertyEntry::StringAt(std::size_t index) const
{
    const auto& bytes = SampleAt(index).bytes;
    std::string text(bytes.begin(), bytes.end());
    // Only one trailing NUL is removed, so a string that was stored with its terminator compares
    // equal to the plain text.
    if (!text.empty() && text.back() == '\0')
    {
        text.pop_back();
    }
    return text;
}

const PropertyEntry& PropertyEntry::Child(std::string_view childName) const
{
    for (const auto& child : children)
    {
        if (child.name == childName)
        {
            return child;
        }
    }
    throw std::out_of_range("no property " + std::string(childName) + " in " + name);
}

const ObjectEntry& ObjectEntry::Child(std::string_view childName) const
{
    for (const auto& child : children)
    {
        if (child.name == childName)
        {
            return child;
        }
    }
    throw std::out_of_range("no object " + std::string(childName) + " in " + name);
}

const PropertyEntry& ObjectEntry::Property(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const PropertyEntry* found = nullptr;
    // The loop does not stop at the first match, so when names repeat, the last property with that
    // name is used.
    for (const auto& property : properties)
    {
        if (property.name == first)
        {
            found = &property;
        }
    }
    if (!found)
    {
        throw std::out_of_range("no property " + std::string(first) + " in " + name);
    }
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Each further segment is looked up among the children of the property found so far; for
    // "a/b/c", 'b' is looked up under 'a' and 'c' under 'b'.
    while (!rest.empty())
    {
        const auto next = rest.find('/');
        found = &found->Child(rest.substr(0, next));
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    return *found;
}

} // namespace zu::testing::alembic
