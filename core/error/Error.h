#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The error record: the families its codes belong to, the record itself with its text form, and the
// values call sites name.
namespace zu::error
{

// Identity of a category, computed from its name at compile time: each byte
// XOR (position mod 256), shifted left by 8 x (position mod 4), XORed
// together. Not the type-identity rule of the containers.
constexpr uint32_t MakeCategoryId(std::string_view name)
{
    uint32_t id = 0;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        const uint32_t byte = static_cast<unsigned char>(name[i]) ^ static_cast<uint32_t>(i % 256);
        id ^= byte << (8 * (i % 4));
    }
    return id;
}

// The family an error code belongs to. Categories are static objects;
// records point at them but compare them by value, never by address.
struct ErrorCategory
{
    uint32_t id;
    std::string_view name;
    int32_t reserved;

    friend constexpr bool operator==(const ErrorCategory& left, const ErrorCategory& right)
    {
        return left.id == right.id && left.name == right.name && left.reserved == right.reserved;
    }
};

// A category whose id follows from its name.
constexpr ErrorCategory MakeNamedCategory(std::string_view name)
{
    return ErrorCategory{MakeCategoryId(name), name, 0};
}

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

// An error record: a code, the family it belongs to, an optional message.
// A plain value, copied freely. The default record {0, Default} is success.
struct Error
{
    int32_t value = 0;
    // Never null; points at one of the static categories.
    const ErrorCategory* category = &DefaultCategory;
    std::optional<std::string> message;

    Error() = default;
    Error(int32_t code, const ErrorCategory& family) : value(code), category(&family) {}
    Error(int32_t code, const ErrorCategory& family, std::string text)
        : value(code), category(&family), message(std::move(text))
    {
    }

    // Categories are static objects: a temporary one would leave the record dangling.
    Error(int32_t code, const ErrorCategory&& family) = delete;
    Error(int32_t code, const ErrorCategory&& family, std::string text) = delete;

    const ErrorCategory& Category() const { return *category; }
    std::string_view CategoryName() const { return category->name; }
    // Every category's success value is 0.
    bool IsSuccess() const { return value == 0; }

    friend bool operator==(const Error& left, const Error& right)
    {
        return left.value == right.value && *left.category == *right.category &&
               left.message == right.message;
    }
};

// `code <value>, <category> category`, then `, "<message>"` when a message
// is present and not empty; nothing is escaped.
std::string ToString(const Error& error);

} // namespace zu::error

// The values that error records carry. Call sites name them; a value means something only together with
// its category, so several names share a number.
namespace zu::error::value
{

// An exception caught at a component's boundary.
inline constexpr int32_t kUnknownException = -1;
// A component's general failure (a file not written, a sample not decoded, a root not usable).
inline constexpr int32_t kFailed = 1;
// An argument of the core interface that is not usable ("invalid argument ...").
inline constexpr int32_t kInvalidArgument = 1;
// A switched-on output without samples to write.
inline constexpr int32_t kNoData = 2;
// Memory could not be had for a buffer of the export.
inline constexpr int32_t kOutOfMemory = 3;
// The timecode-range argument of an export is not a usable range.
inline constexpr int32_t kInvalidTimecodeRange = 3;
// The output naming of a take could not be made.
inline constexpr int32_t kNoOutputContext = 4;
// No sample query could be built for a track.
inline constexpr int32_t kNoValidQuery = 5;
// No take matched an export's id.
inline constexpr int32_t kNoTakes = 6;
// Samples of a track that meet on one frame label; all but the first are left out ("Export" category).
inline constexpr int32_t kSharedFrameLabel = 7;
// Recorded samples an export had to leave out ("Export" category): a recording file damaged part-way,
// a payload that no longer matches its stored digest, a camera sample that does not decode whole.
inline constexpr int32_t kSamplesLost = 8;
// A "KeyframeCustomLabelingStartNumber" whose frame labels do not fit the time axis of a switched-on output
// ("Export" category): the camera track's outputs are not written.
inline constexpr int32_t kFrameLabelsOffTimeAxis = 9;
// A lens map that could not be made or written (a model without maps, an unusable map image, a frame
// larger than the map).
inline constexpr int32_t kLensMapFailed = -1;

// The file utilities' values ("FileSystem" category); 0 is success.
inline constexpr int32_t kFileSystemSuccess = 0;
inline constexpr int32_t kPathDoesNotExist = 2;
inline constexpr int32_t kPathNotAccessible = 3;
inline constexpr int32_t kPathEmptyOrInvalid = 10;
inline constexpr int32_t kPathNotADirectory = 12;
inline constexpr int32_t kPathTooLong = 13;
inline constexpr int32_t kUnexpectedFileSystemException = -1;

} // namespace zu::error::value
