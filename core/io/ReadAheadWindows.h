#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace zu::io
{

// Blocks of a file read ahead of their use, so that a walk reading header, payload and the next header
// back to back makes one read per block instead of one per header and payload. A miss inside a window, or
// at most kSmallestFill bytes past its end, continues it where it ends with a read twice as long as its
// last (a window never holds more than kLargestFill bytes): a walk over headers alone reads the payloads
// between them in passing rather than seeking past them. Any other miss takes the least recently used window
// and starts small, so handles read in no order (or by several threads, each in its own stretch of the file)
// cost little more than a read each. Not thread safe: the owner serialises the calls.
class ReadAheadWindows
{
public:
    static constexpr int64_t kSmallestFill = int64_t{16} * 1024;
    static constexpr int64_t kLargestFill = int64_t{256} * 1024;
    static constexpr std::size_t kWindowCount = 8;

    // Whether a read of size bytes goes through the windows; larger reads get their own buffer.
    static bool Holds(int64_t size) { return size >= 0 && size <= kLargestFill; }

    // The size bytes at position (size held): from a window that holds them, else from one refilled
    // through read(from, into, count), which answers how many bytes it put at into (fewer where the data
    // ends) or -1 when it failed; a failed read ahead is tried again for the bytes asked for alone. Null
    // at a negative position, when the data ends before the bytes, or when the read fails. The bytes stay
    // valid until the next call.
    template <class Read>
    const uint8_t* Get(int64_t position, int64_t size, Read&& read)
    {
        if (position < 0)
        {
            return nullptr;
        }
        if (const uint8_t* held = Find(position, size))
        {
            return held;
        }
        const Refill refill = PrepareRefill(position, size);
        const int64_t got = read(refill.from, refill.into, refill.count);
        if (got >= 0)
        {
            return CompleteRefill(refill, got, size);
        }
        // A stretch of the file that cannot be read fails only the reads that touch it.
        const Refill exact = RestartAt(*refill.window, position, size);
        return CompleteRefill(exact, read(exact.from, exact.into, exact.count), size);
    }

    // Forgets every window and frees its memory.
    void Drop();
    // The bytes the windows hold allocated.
    int64_t AllocatedBytes() const;

private:
    struct Window
    {
        std::unique_ptr<uint8_t[]> bytes;
        int64_t capacity = 0;
        // The file offset of bytes[0] and how many bytes from there are read.
        int64_t start = 0;
        int64_t filled = 0;
        int64_t nextFill = kSmallestFill;
        uint64_t lastUse = 0;
    };

    // Where a refill reads: count bytes of the file from `from` go to `into`, inside window; the bytes
    // asked for start offset bytes into the window.
    struct Refill
    {
        Window* window;
        int64_t from;
        uint8_t* into;
        int64_t count;
        int64_t offset;
    };

    const uint8_t* Find(int64_t position, int64_t size);
    // A window whose bytes reach position, or end at most kSmallestFill bytes before it, and that can
    // hold the bytes up to position + size; or null.
    Window* Continued(int64_t position, int64_t size);
    Window& LeastRecentlyUsed();
    // Makes a window start at position (or where a continued one ends, if that is before), keeping the
    // bytes it already holds from there on.
    Refill PrepareRefill(int64_t position, int64_t size);
    // Empties the window to read exactly the size bytes at position into it.
    static Refill RestartAt(Window& window, int64_t position, int64_t size);
    const uint8_t* CompleteRefill(const Refill& refill, int64_t got, int64_t size);

    std::array<Window, kWindowCount> windows_;
    uint64_t uses_ = 0;
};

} // namespace zu::io
