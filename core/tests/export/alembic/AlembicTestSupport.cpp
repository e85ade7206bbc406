/*
 * Helpers for the Alembic export tests: finding shared fixture files, counting folder entries,
 * building a reference camera layer, comparing two read-back archives field by field, and turning
 * a read-back archive into a tree of nodes. The comparison walks objects and their properties
 * recursively in stored order. It tags each failure with a slash-joined path, so a mismatch names
 * the property it sits in. The tree conversion parses metadata strings into maps and works out
 * each array sample's element count.
 */
#include "AlembicTestSupport.h"

#include "export/outputs/usd/CameraSchema.h"
#include "export/outputs/usd/UsdStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <numbers>

namespace zu::dlvo::exporter::alembic::testing
{

namespace
{

void ExpectSameProperties(const std::vector<PropertyEntry>& expected,
                          const std::vector<PropertyEntry>& actual, const AlembicArchive& expectedArchive,
                          const AlembicArchive& actualArchive, const std::string& path)
{
    // Properties are matched by position, not by name. An ASSERT here returns only from this call,
    // so the caller still compares the sibling objects.
    ASSERT_EQ(expected.size(), actual.size()) << path;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const PropertyEntry& want = expected[i];
        const PropertyEntry& got = actual[i];
        const std::string where = path + "/" + want.name;
        EXPECT_EQ(want.name, got.name) << where;
        EXPECT_EQ(want.metaData, got.metaData) << where;
        EXPECT_EQ(want.info, got.info) << where;
        EXPECT_EQ(want.sampleCount, got.sampleCount) << where;
        EXPECT_EQ(want.firstChanged, got.firstChanged) << where;
        EXPECT_EQ(want.lastChanged, got.lastChanged) << where;
        EXPECT_EQ(want.timeSamplingIndex, got.timeSamplingIndex) << where;
        ASSERT_EQ(want.stored.size(), got.stored.size()) << where;
        for (std::size_t s = 0; s < want.stored.size(); ++s)
        {
            EXPECT_EQ(want.stored[s].key, got.stored[s].key) << where << " stored " << s;
            EXPECT_EQ(want.stored[s].bytes, got.stored[s].bytes) << where << " stored " << s;
            EXPECT_EQ(want.stored[s].dimensions, got.stored[s].dimensions) << where << " stored " << s;
        }
        // Compound properties carry no samples. For the others, each sample's time is looked up
        // through its own archive's time sampling, so equal indices that point at tables with
        // different times still fail.
        if (want.kind != PropertyEntry::Kind::Compound && want.sampleCount > 0)
        {
            const auto& wantTimes = expectedArchive.timeSamplings.at(want.timeSamplingIndex);
            const auto& gotTimes = actualArchive.timeSamplings.at(got.timeSamplingIndex);
            for (std::size_t s = 0; s < want.sampleCount; ++s)
            {
                EXPECT_EQ(wantTimes.TimeOf(s), gotTimes.TimeOf(s)) << where << " sample " << s;
            }
        }
        ExpectSameProperties(want.children, got.children, expectedArchive, actualArchive, where);
    }
}

void ExpectSameObject(const ObjectEntry& expected, const ObjectEntry& actual,
                      const AlembicArchive& expectedArchive, const AlembicArchive& actualArchive,
                      const std::string& path)
{
    const std::string where = path + "/" + expected.name;
    EXPECT_EQ(expected.name, actual.name) << where;
    EXPECT_EQ(expected.metaData, actual.metaData) << where;
    EXPECT_EQ(expected.hashes, actual.hashes) << where;
    ExpectSameProperties(expected.properties, actual.properties, expectedArchive, actualArchive, where);
    ASSERT_EQ(expected.children.size(), actual.children.size()) << where;
    for (std::size_t i = 0; i < expected.children.size(); ++i)
    {
        ExpectSameObject(expected.children[i], actual.children[i], expectedArchive, actualArchive, where);
    }
}

// Splits on ';' into key=value pairs. A pair without '=' gets an empty value, a repeated key keeps
// its last value, and a trailing ';' adds nothing; for example, "upAxis=Z;flag" gives upAxis
// mapped to Z and flag mapped to an empty string.
MetaData ParseMetaData(const std::string& text)
{
    MetaData metaData;
    std::size_t start = 0;
    while (start < text.size())
    {
        auto end = text.find(';', start);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        const std::string pair = text.substr(start, end - start);
        const auto equals = pair.find('=');
        metaData[pair.substr(0, equals)] = equals == std::string::npos ? "" : pair.substr(equals + 1);
        start = end + 1;
    }
    return metaData;
}

std::size_t PodSize(uint8_t pod)
{
    static constexpr std::size_t kSizes[] = {1, 1, 1, 2, 2, 4, 4, 8, 8, 2, 4, 8, 1, 4};
    // Looks the pod number up in a fixed size table and falls back to 1 for any number past the
    // table's end.
    return pod < std::size(kSizes) ? kSizes[pod] : 1;
}

PropertyNode NodeFromProperty(const PropertyEntry& entry)
{
    PropertyNode node;
    node.name = entry.name;
    node.metaData = ParseMetaData(entry.metaData);
    // Kind and pod are cast straight across, so the node enums must number their values the same
    // way as the entry's.
    node.kind = static_cast<PropertyKind>(entry.kind);
    node.pod = static_cast<Pod>(entry.pod);
    node.extent = entry.extent;
    node.timeSamplingIndex = entry.timeSamplingIndex;
    for (const auto& child : entry.children)
    {
        node.children.push_back(NodeFromProperty(child));
    }
    for (uint32_t i = 0; i < entry.sampleCount && entry.kind != PropertyEntry::Kind::Compound; ++i)
    {
        const auto& stored = entry.SampleAt(i);
        // Scalar samples keep an element count of 1.
        PropertySample sample{stored.bytes, 1};
        if (entry.kind == PropertyEntry::Kind::Array)
        {
            // Without stored dimensions, the count is the byte size divided by element size times
            // extent: 48 bytes of 8-byte pods with extent 3 give 2. When the dimensions hold
            // exactly eight bytes, they replace this with a 64-bit count copied in host byte
            // order.
            uint64_t count = stored.bytes.size() / (PodSize(entry.pod) * entry.extent);
            if (stored.dimensions.size() == 8)
            {
                std::memcpy(&count, stored.dimensions.data(), 8);
            }
            sample.elementCount = count;
        }
        node.samples.push_back(std::move(sample));
    }
    return node;
}

ObjectNode NodeFromObject(const ObjectEntry& entry)
{
    ObjectNode node;
    node.name = entry.name;
    node.metaData = ParseMetaData(entry.metaData);
    for (const auto& property : entry.properties)
    {
        node.properties.push_back(NodeFromProperty(property));
    }
    for (const auto& child : entry.children)
    {
        node.children.push_back(NodeFromObject(child));
    }
    return node;
}

} // namespace

std::optional<std::filesystem::path> SharedFixture(const std::string& relative)
{
    const std::filesystem::path path = std::filesystem::path(ZU_SHARED_FIXTURES_DIR) / relative;
    // Only an existing regular file counts; a missing fixtures folder, a missing file or a
    // directory all give nullopt, which lets callers skip their test.
    if (std::filesystem::is_regular_file(path))
    {
        return path;
    }
    return std::nullopt;
}

std::size_t EntryCount(const std::filesystem::path& folder)
{
    // Counts only the folder's direct entries, not those inside subfolders.
    const std::filesystem::directory_iterator entries(folder);
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

usd::Layer ReferenceLayer(int count)
{
    usd::Stage stage;
    stage.GetRootLayer().documentation = "Gallomir Orbalune Camera USD Export";
    stage.SetUpAxis("Y");
    usd::PrimSpec* prim = stage.DefinePrim("/GallomirCamera", "Camera");
    prim->SetComment("Gallomir Orbalune Data (Transform, Optical)");
    usd::CameraSchema schema(*prim);
    // cos(pi) is -1 and sin(pi) is almost zero, so halfTurn flips the Y and Z axes.
    const double c = std::cos(std::numbers::pi);
    const double s = std::sin(std::numbers::pi);
    const usd::Matrix4d halfTurn({{{1, 0, 0, 0}, {0, c, -s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}});
    for (int i = 0; i < count; ++i)
    {
        // Sample i turns by 0.01·i radians and moves along x and z; for i = 2 the angle is 0.02,
        // the last row is (0.52, 1.6, -2.996, 1), and the sample is written at time code 900002.
        const double a = 0.01 * i;
        const usd::Matrix4d recorded({{{std::cos(a), 0, std::sin(a), 0},
                                       {0, 1, 0, 0},
                                       {-std::sin(a), 0, std::cos(a), 0},
                                       {0.5 + 0.01 * i, 1.6, -3 + 0.002 * i, 1}}});
        usd::CameraValue camera;
        // The stored camera transform is the inverse of the recorded pose composed with the half
        // turn.
        camera.transform = (recorded * halfTurn).GetInverse(nullptr, 0.0);
        camera.horizontalAperture = 36.0f;
        camera.verticalAperture = 24.0f;
        camera.focalLength = 35.0f;
        camera.clippingRange = {0.01f, 100000.0f};
        schema.SetFromCamera(camera, 900000.0 + i);
    }
    stage.SetFramesPerSecond(25.0);
    stage.SetStartTimeCode(900000.0);
    // The range covers every sample written: a count of 3 spans 900000 to 900002, and a count of 1
    // makes start and end equal.
    stage.SetEndTimeCode(900000.0 + count - 1);
    return stage.GetRootLayer();
}

void ExpectSameArchive(const AlembicArchive& expected, const AlembicArchive& actual)
{
    EXPECT_EQ(expected.fileVersion, actual.fileVersion);
    EXPECT_EQ(expected.libraryVersion, actual.libraryVersion);
    EXPECT_EQ(expected.indexedMetaData, actual.indexedMetaData);
    // Here time samplings are compared only by count and maxSamples; their actual times are
    // checked sample by sample in ExpectSameProperties.
    ASSERT_EQ(expected.timeSamplings.size(), actual.timeSamplings.size());
    for (std::size_t i = 0; i < expected.timeSamplings.size(); ++i)
    {
        EXPECT_EQ(expected.timeSamplings[i].maxSamples, actual.timeSamplings[i].maxSamples)
            << "sampling " << i;
    }
    // The archive's own metadata string is left out of the comparison.
    ExpectSameObject(expected.top, actual.top, expected, actual, "");
}

ArchiveTree TreeFromArchive(const AlembicArchive& archive)
{
    ArchiveTree tree;
    tree.archiveMetaData = ParseMetaData(archive.metaData);
    tree.top = NodeFromObject(archive.top);
    // Cleared first so the tree holds exactly the archive's samplings, in the index order that the
    // nodes refer to.
    tree.timeSamplings.clear();
    for (const auto& sampling : archive.timeSamplings)
    {
        tree.timeSamplings.push_back(TimeSampling{sampling.timePerCycle, sampling.storedTimes});
    }
    return tree;
}

} // namespace zu::dlvo::exporter::alembic::testing
