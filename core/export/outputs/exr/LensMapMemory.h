#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace zu::dlvo::exporter::exr
{

// Bytes one lens map holds at its peak: its image (two floats a pixel) and, while it is written, the two
// channels taken from it (two more). The maps of a frame are made one after the other, so a frame needs
// what its larger map needs. 0 for a side that is no size.
uint64_t LensMapPeakBytes(int32_t width, int32_t height);

// The memory the lens maps of one export may hold at once, shared by its workers: a frame takes its
// bytes before it makes its maps and gives them back when its files are written, and waits while other
// frames hold too much. So workers x bytes per frame never exceed it: fewer frames run at once instead.
class LensMapMemoryBudget
{
public:
    // Bytes a frame holds while it lives; given back when it ends.
    class Reservation
    {
    public:
        Reservation(LensMapMemoryBudget& budget, uint64_t bytes) : budget_(&budget), bytes_(bytes) {}
        Reservation(Reservation&& other) noexcept : budget_(other.budget_), bytes_(other.bytes_)
        {
            other.budget_ = nullptr;
        }
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;
        Reservation& operator=(Reservation&&) = delete;
        ~Reservation();

    private:
        LensMapMemoryBudget* budget_;
        uint64_t bytes_;
    };

    explicit LensMapMemoryBudget(uint64_t bytes) : total_(bytes) {}

    // Waits until `bytes` are free and takes them; empty, at once, when they exceed the whole budget.
    std::optional<Reservation> Reserve(uint64_t bytes);
    uint64_t Total() const { return total_; }

    // "ZU_DELVO_LENS_MAP_MEMORY_MIB" (mebibytes) when it is set to a whole number above 0; otherwise half
    // of the memory the process can use (utility::UsableMemoryBytes), leaving the rest to the outputs, the
    // program and the machine. A value it refuses is logged once a call (ChooseLensMapBudget), and it is
    // called once per lens-map export of a camera track, not per frame.
    static uint64_t ForThisProcess();

private:
    void Release(uint64_t bytes);

    const uint64_t total_;
    uint64_t used_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
};

} // namespace zu::dlvo::exporter::exr
