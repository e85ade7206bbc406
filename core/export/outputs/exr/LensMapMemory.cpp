#include "export/outputs/exr/LensMapMemory.h"

#include "utility/EnvironmentVariables.h"
#include "utility/MemoryLimits.h"

#include <charconv>
#include <string>

namespace zu::dlvo::exporter::exr
{
namespace
{

constexpr const char* kBudgetVariable = "ZU_DELVO_LENS_MAP_MEMORY_MIB";
constexpr uint64_t kBudgetUnit = uint64_t{1} << 20;
// Image and channel copies: four floats a pixel.
constexpr uint64_t kPeakBytesPerPixel = 4 * sizeof(float);

std::optional<uint64_t> BudgetFromEnvironment()
{
    const std::string text = utility::ReadEnvironmentVariable(kBudgetVariable);
    uint64_t mebibytes = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), mebibytes).ec != std::errc() ||
        mebibytes == 0 || mebibytes > UINT64_MAX / kBudgetUnit)
    {
        return std::nullopt;
    }
    return mebibytes * kBudgetUnit;
}

} // namespace

uint64_t LensMapPeakBytes(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
    {
        return 0;
    }
    return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * kPeakBytesPerPixel;
}

LensMapMemoryBudget::Reservation::~Reservation()
{
    if (budget_ != nullptr)
    {
        budget_->Release(bytes_);
    }
}

std::optional<LensMapMemoryBudget::Reservation> LensMapMemoryBudget::Reserve(uint64_t bytes)
{
    if (bytes > total_)
    {
        return std::nullopt;
    }
    std::unique_lock lock(mutex_);
    released_.wait(lock, [&] { return total_ - used_ >= bytes; });
    used_ += bytes;
    return std::optional<Reservation>(std::in_place, *this, bytes);
}

void LensMapMemoryBudget::Release(uint64_t bytes)
{
    {
        const std::lock_guard lock(mutex_);
        used_ -= bytes;
    }
    released_.notify_all();
}

uint64_t LensMapMemoryBudget::ForThisProcess()
{
    if (const std::optional<uint64_t> configured = BudgetFromEnvironment())
    {
        return *configured;
    }
    return utility::UsableMemoryBytes() / 2;
}

} // namespace zu::dlvo::exporter::exr
