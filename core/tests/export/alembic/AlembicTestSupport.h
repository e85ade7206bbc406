#pragma once

#include "export/outputs/alembic/ArchiveTree.h"
#include "export/outputs/alembic/CameraArchive.h"
#include "export/outputs/usd/UsdStage.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/alembic/AlembicArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace zu::dlvo::exporter::alembic::testing
{

using zu::testing::alembic::AlembicArchive;
using zu::testing::alembic::ObjectEntry;
using zu::testing::alembic::PropertyEntry;

// A file below the shared fixtures folder, when this machine has it.
std::optional<std::filesystem::path> SharedFixture(const std::string& relative);

// How many entries a folder holds (files left behind show up here).
std::size_t EntryCount(const std::filesystem::path& folder);

// The reference stage recipe for `count` records (keys at 900000 + i, 25 fps), built through the USD
// layer's stage model as the camera view builds it.
usd::Layer ReferenceLayer(int count);

// Checks two archives field by field, all but the archive metadata: versions, time samplings, indexed
// metadata, objects with their metadata and hashes, property headers (info words included), stored
// keys, values and dimensions, and the time of every sample.
void ExpectSameArchive(const AlembicArchive& expected, const AlembicArchive& actual);

// The archive read back as a tree the writer takes: every property with one sample per sample index.
ArchiveTree TreeFromArchive(const AlembicArchive& archive);

// A test over the reference archive camera-N.abc of the shared fixtures, N its parameter, with a folder
// of its own to write into; skipped when the fixtures are absent.
class ReferenceArchiveFixture : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        const std::string name = "reference-stages/camera-" + std::to_string(GetParam()) + ".abc";
        reference_ = SharedFixture(name);
        if (!reference_)
        {
            GTEST_SKIP() << "shared fixtures folder absent (" << ZU_SHARED_FIXTURES_DIR << "/" << name
                         << "): reference archive not compared";
        }
    }

    std::optional<std::filesystem::path> reference_;
    zu::testing::TemporaryFolder folder_{"zu-abc-reference"};
};

} // namespace zu::dlvo::exporter::alembic::testing
