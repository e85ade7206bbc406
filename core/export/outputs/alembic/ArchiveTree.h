#pragma once

#include "export/outputs/alembic/MetaData.h"
#include "export/outputs/alembic/SampleList.h"
#include "export/outputs/alembic/TimeSampling.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::alembic
{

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

} // namespace zu::dlvo::exporter::alembic
