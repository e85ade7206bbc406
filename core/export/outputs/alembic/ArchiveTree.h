#pragma once

#include "export/outputs/alembic/MetaData.h"
#include "export/outputs/alembic/SampleList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::alembic
{

// How a property's samples map to seconds: the stored times repeat every timePerCycle seconds. One
// stored time is uniform sampling, several per cycle are cyclic, and acyclic sampling stores every time
// with kAcyclicTimePerCycle.
struct TimeSampling
{
    static constexpr double kAcyclicTimePerCycle = 5.6177910464447366e306; // the largest double / 32

    double timePerCycle = 1.0;
    std::vector<double> storedTimes{0.0};

    bool operator==(const TimeSampling&) const = default;

    // The time of sample `index`.
    double TimeOf(std::size_t index) const;
};

// The sampling of these ascending times, grouped as USD's Alembic plug-in does: one time is uniform
// with a cycle of 1; two are uniform with their difference as the cycle; from three on, the first cycle
// length k (1..n-3) whose time steps repeat exactly gives cyclic sampling of k times per cycle,
// otherwise acyclic. Every sample time reads back exactly as given.
TimeSampling ChooseTimeSampling(const std::vector<double>& times);

// Alembic's plain-old-data types, numbered as the archive stores them.
enum class Pod : uint8_t
{
    Bool = 0,
    UInt8 = 1,
    Int8 = 2,
    UInt16 = 3,
    Int16 = 4,
    UInt32 = 5,
    Int32 = 6,
    UInt64 = 7,
    Int64 = 8,
    Float16 = 9,
    Float32 = 10,
    Float64 = 11,
    String = 12,
    WString = 13,
};

enum class PropertyKind : uint8_t
{
    Compound = 0,
    Scalar = 1,
    Array = 2,
};

// A property as written: a compound with child properties, or a scalar or array property with one
// sample per time of its sampling.
struct PropertyNode
{
    std::string name;
    MetaData metaData;
    PropertyKind kind = PropertyKind::Compound;
    Pod pod = Pod::Int8;
    uint8_t extent = 1;
    uint32_t timeSamplingIndex = 0;
    SampleList samples;
    std::vector<PropertyNode> children;
};

struct ObjectNode
{
    std::string name;
    MetaData metaData;
    std::vector<PropertyNode> properties;
    std::vector<ObjectNode> children;
};

// A whole archive before it is laid out. timeSamplings[0] is the identity sampling every archive has.
struct ArchiveTree
{
    MetaData archiveMetaData;
    ObjectNode top;
    std::vector<TimeSampling> timeSamplings{TimeSampling{}};

    // The index of the sampling, added when new (equal samplings share one index, as Alembic does).
    uint32_t AddTimeSampling(const TimeSampling& sampling);
};

// The version words of the archive's root: the AbcCoreOgawa file version and the Alembic library
// version whose layout this writer follows (readers need 9999 or more).
inline constexpr int32_t kOgawaFileVersion = 0;
inline constexpr int32_t kAlembicLibraryVersion = 10808;

// Lays the archive out as an Ogawa container with its headers, indexed metadata, time samplings and
// hashes. The result is complete but not yet frozen (see OgawaBuilder).
std::vector<uint8_t> LayOutArchive(const ArchiveTree& tree);

} // namespace zu::dlvo::exporter::alembic
