#pragma once

#include "export/outputs/usd/LayerExport.h"
#include "export/outputs/usd/UsdCameraStage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::usd::testing
{

// Records i = 0 .. count-1 of the reference camera, keyed at 900000 + i (10:00:00:00 + i at 25 fps).
std::vector<dlvo::exporter::usd::UsdCameraRecord> ReferenceRecords(int count);

// A registry with the text formats only ("usda", "usd"): the build's Alembic writer is left out.
FileFormatRegistry TextOnlyRegistry();

// The folder of the reference stages, when this machine has it.
std::optional<std::filesystem::path> ReferenceStagesFolder();

// The files in a folder (names only), sorted.
std::vector<std::string> FileNames(const std::filesystem::path& folder);

// Keeps a copy of a .usda file a test wrote; at the end of the run every kept file is parsed with the
// independent USD text parsers (see IndependentParser.h).
void KeepWrittenUsda(const std::filesystem::path& file);

} // namespace zu::dlvo::exporter::usd::testing
