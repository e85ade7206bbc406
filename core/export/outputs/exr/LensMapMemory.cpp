/*
 * Shares a fixed pool of lens-map bytes among export workers. LensMapPeakBytes sizes one map.
 * Reserve blocks under the mutex until that many bytes are free and returns a Reservation. The
 * Reservation's destructor gives the bytes back through Release, which wakes every waiter.
 * ForThisProcess sizes the pool from the environment variable or from usable memory.
 */
#include "export/outputs/exr/LensMapMemory.h"

#include "export/outputs/exr/LensMapBudgetSetting.h"
#include "utility/EnvironmentVariables.h"
#include "utility/MemoryLimits.h"

namespace zu::dlvo::exporter::exr
{
namespace
{

// Image and channel copies: four floats a pixel.
constexpr uint64_t kPeakBytesPerPixel = 4 * sizeof(float);

} // namespace

uint64_t LensMapPeakBytes(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
    {
        return 0;
    }
    // The sides are widened to 64 bits before multiplying, so int32 sides cannot overflow; 1920 x
    // 1080 x 16 gives 33,177,600 bytes.
    return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * kPeakBytesPerPixel;
}

LensMapMemoryBudget::Reservation::~Reservation()
{
    // A moved-from reservation has a null budget, so its bytes are returned only once, by the
    // object that received them.
    if (budget_ != nullptr)
    {
        budget_->Release(bytes_);
    }
}

std::optional<LensMapMemoryBudget::Reservation> LensMapMemoryBudget::Reserve(uint64_t bytes)
{
    // Checked before waiting, because a request larger than the whole pool could never be met and
    // would block forever; total_ is const, so no lock is needed to read it.
    if (bytes > total_)
    {
        return std::nullopt;
    }
    std::unique_lock lock(mutex_);
    // The predicate is rechecked after every wakeup, so spurious wakeups and wakeups meant for
    // other requests just go back to waiting.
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
    // Notified after unlocking, and all waiters are woken, because the freed bytes may be enough
    // for several smaller requests.
    released_.notify_all();
}

uint64_t LensMapMemoryBudget::ForThisProcess()
{
    return ChooseLensMapBudget(utility::FindEnvironmentVariable(kLensMapBudgetVariable),
                               utility::UsableMemoryBytes());
}

} // namespace zu::dlvo::exporter::exr
