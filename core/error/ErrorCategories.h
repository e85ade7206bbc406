#pragma once

#include "error/ErrorCategory.h"

namespace zu::error
{

// Success (code 0) and a few general failures.
inline constexpr ErrorCategory DefaultCategory = MakeNamedCategory("Default");
// Argument and general failures of the core interface and the export driver.
inline constexpr ErrorCategory GenericCategory{1, "Generic", 0};
// File-system failures found by the core interface.
inline constexpr ErrorCategory FileSystemCategory{2, "FileSystem", 0};
// Export failures; shares id 2 with FileSystemCategory, the names tell them apart.
inline constexpr ErrorCategory ExportCategory{2, "Export", 0};
// Records returned by the file and path utilities; unequal to FileSystemCategory.
inline constexpr ErrorCategory FileUtilitiesCategory = MakeNamedCategory("FileSystem");
inline constexpr ErrorCategory PointCloudCategory = MakeNamedCategory("PointCloud");
inline constexpr ErrorCategory JsonCategory = MakeNamedCategory("JSON");
inline constexpr ErrorCategory ExrCategory = MakeNamedCategory("EXR");
inline constexpr ErrorCategory UsdCategory = MakeNamedCategory("USD");
inline constexpr ErrorCategory FbxCategory = MakeNamedCategory("FBX");

static_assert(DefaultCategory.id == 0x62160D35);
static_assert(FileUtilitiesCategory.id == 0x151B707C);
static_assert(PointCloudCategory.id == 0x0501455D);
static_assert(JsonCategory.id == 0x4D4D524A);
static_assert(ExrCategory.id == 0x00505945);
static_assert(UsdCategory.id == 0x00465255);
static_assert(FbxCategory.id == 0x005A4346);

} // namespace zu::error
