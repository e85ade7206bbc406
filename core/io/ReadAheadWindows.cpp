/*
 * Caches stretches of a file in kWindowCount windows and stamps each use from the shared uses_
 * counter, which drives least-recently-used reuse. Get first asks Find for a window already
 * holding the bytes. Otherwise PrepareRefill picks and readies a window, the caller's read fills
 * it, and CompleteRefill records what arrived. When that read fails, RestartAt narrows the same
 * window to exactly the bytes asked for. Each refill keeps the bytes a continued window already
 * holds by moving them to the front of its block.
 */
#include "io/ReadAheadWindows.h"

#include <algorithm>
#include <cstring>

namespace zu::io
{

void ReadAheadWindows::Drop()
{
    // Replacing the array frees every block and returns each window to its defaults, including
    // nextFill.
    windows_ = {};
    uses_ = 0;
}

int64_t ReadAheadWindows::AllocatedBytes() const
{
    int64_t bytes = 0;
    for (const Window& window : windows_)
    {
        bytes += window.capacity;
    }
    return bytes;
}

const uint8_t* ReadAheadWindows::Find(int64_t position, int64_t size)
{
    for (Window& window : windows_)
    {
        const int64_t offset = position - window.start;
        // Comparing size with filled - offset avoids computing offset + size. For example, with
        // start 1000 and 500 filled, position 1200 with size 300 hits, and size 301 misses.
        if (window.filled > 0 && offset >= 0 && offset <= window.filled && size <= window.filled - offset)
        {
            window.lastUse = ++uses_;
            return window.bytes.get() + offset;
        }
    }
    return nullptr;
}

ReadAheadWindows::Window* ReadAheadWindows::Continued(int64_t position, int64_t size)
{
    for (Window& window : windows_)
    {
        const int64_t end = window.start + window.filled;
        const int64_t gap = std::max(int64_t{0}, position - end);
        // For example, with 16384 bytes filled from 0, a read at 20000 of 1024 bytes has gap 3616.
        // Since 3616 + 1024 is within kLargestFill, the window continues.
        if (window.filled > 0 && position >= window.start && gap <= kSmallestFill &&
            gap + size <= kLargestFill)
        {
            return &window;
        }
    }
    return nullptr;
}

ReadAheadWindows::Window& ReadAheadWindows::LeastRecentlyUsed()
{
    // Unused windows keep lastUse 0, below any stamp, so they are taken first.
    return *std::min_element(windows_.begin(), windows_.end(),
                             [](const Window& left, const Window& right)
                             { return left.lastUse < right.lastUse; });
}

ReadAheadWindows::Refill ReadAheadWindows::PrepareRefill(int64_t position, int64_t size)
{
    Window* window = Continued(position, size);
    int64_t start = position;
    // The bytes from start that the window already holds; they move to its front.
    int64_t kept = 0;
    if (window != nullptr)
    {
        const int64_t end = window->start + window->filled;
        // Inside the window, the bytes from position on are kept. Past its end, the refill starts
        // at the end, keeps nothing, and reads the gap in passing.
        start = std::min(position, end);
        kept = end - start;
        // Successive continuations read 16, 32, 64, 128 and then 256 KiB.
        window->nextFill = std::min(kLargestFill, 2 * window->nextFill);
    }
    else
    {
        window = &LeastRecentlyUsed();
        window->nextFill = kSmallestFill;
    }
    const int64_t offset = position - start;
    // The fill always covers the asked bytes, even when offset + size exceeds nextFill.
    const int64_t fill = std::max(window->nextFill, offset + size);
    if (window->capacity < fill)
    {
        // The block only grows. The kept bytes are copied out before the old block is released.
        auto bytes = std::make_unique_for_overwrite<uint8_t[]>(static_cast<std::size_t>(fill));
        if (kept > 0)
        {
            std::memcpy(bytes.get(), window->bytes.get() + (start - window->start),
                        static_cast<std::size_t>(kept));
        }
        window->bytes = std::move(bytes);
        window->capacity = fill;
    }
    else if (kept > 0)
    {
        // Source and destination overlap in one block, so memmove is needed.
        std::memmove(window->bytes.get(), window->bytes.get() + (start - window->start),
                     static_cast<std::size_t>(kept));
    }
    window->start = start;
    window->filled = kept;
    window->lastUse = ++uses_;
    return {window, start + kept, window->bytes.get() + kept, fill - kept, offset};
}

ReadAheadWindows::Refill ReadAheadWindows::RestartAt(Window& window, int64_t position, int64_t size)
{
    // Capacity is at least offset + size from PrepareRefill, so size bytes fit at the front.
    window.start = position;
    window.filled = 0;
    return {&window, position, window.bytes.get(), size, 0};
}

const uint8_t* ReadAheadWindows::CompleteRefill(const Refill& refill, int64_t got, int64_t size)
{
    Window& window = *refill.window;
    if (got < 0)
    {
        // An empty window cannot later serve bytes that the failed read left undefined.
        window.filled = 0;
        return nullptr;
    }
    window.filled += got;
    // A short read at the data's end keeps what arrived but gives null when it falls short of the
    // asked bytes.
    return window.filled - refill.offset >= size ? window.bytes.get() + refill.offset : nullptr;
}

} // namespace zu::io
