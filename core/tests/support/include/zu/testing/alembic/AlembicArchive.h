#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zu::testing::alembic
{

// An archive as the test-side reader sees it: every header field as stored, the stored sample blocks
// and the values per sample index, so tests can compare archives field by field.

struct TimeSamplingEntry
{
    static constexpr double kAcyclicTimePerCycle = 5.6177910464447366e306;

    uint32_t maxSamples = 0;
    double timePerCycle = 1.0;
    std::vector<double> storedTimes;

    // The time of sample `index`, as Alembic computes it.
    double TimeOf(std::size_t index) const;
};

// A stored sample: its 16-byte key (empty for empty data) and its bytes after the key. Array samples
// also carry their dimensions slot's bytes.
struct StoredSample
{
    std::vector<uint8_t> key;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> dimensions;

    std::string KeyHex() const;
};

struct PropertyEntry
{
    enum class Kind
    {
        Compound,
        Scalar,
        Array,
    };

    std::string name;
    std::string metaData;
    uint32_t info = 0;
    Kind kind = Kind::Compound;
    uint8_t pod = 0;
    uint8_t extent = 0;
    uint32_t metaDataIndex = 0;
    uint32_t sampleCount = 0;
    uint32_t firstChanged = 0;
    uint32_t lastChanged = 0;
    uint32_t timeSamplingIndex = 0;
    std::vector<StoredSample> stored;    // scalar and array properties
    std::vector<PropertyEntry> children; // compounds

    // The stored sample that holds sample `index` (repeats and the tail map to earlier blocks).
    const StoredSample& SampleAt(std::size_t index) const;
    std::vector<double> DoublesAt(std::size_t index) const;
    std::vector<float> FloatsAt(std::size_t index) const;
    std::vector<uint32_t> UInt32sAt(std::size_t index) const;
    std::string StringAt(std::size_t index) const;
    // The child property of that name; throws when there is none.
    const PropertyEntry& Child(std::string_view childName) const;
};

struct ObjectEntry
{
    std::string name;
    std::string metaData;
    std::vector<PropertyEntry> properties;
    std::vector<ObjectEntry> children;
    // The hash of the properties and the hash of the children, as stored after the child headers.
    std::array<uint8_t, 32> hashes{};

    const ObjectEntry& Child(std::string_view childName) const;
    // A property by its path from the object, e.g. ".xform/.vals"; throws when there is none.
    const PropertyEntry& Property(std::string_view path) const;
};

struct AlembicArchive
{
    int32_t fileVersion = 0;
    int32_t libraryVersion = 0;
    std::string metaData;
    std::vector<TimeSamplingEntry> timeSamplings;
    std::vector<std::string> indexedMetaData; // [0] is ""
    ObjectEntry top;
};

} // namespace zu::testing::alembic
