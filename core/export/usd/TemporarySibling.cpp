/*
 * Picks an unused temporary file name next to a target by drawing random numbers until a candidate
 * does not exist yet.
 */
#include "TemporarySibling.h"

#include <atomic>
#include <cstdint>
#include <random>
#include <string>

namespace zu::usd
{

namespace
{

uint64_t NextRandom()
{
    static std::atomic<uint64_t> counter{0};
    thread_local std::mt19937_64 engine{std::random_device{}()};
    // XOR with a process-wide counter separates threads whose engines happen to share a seed.
    return engine() ^ counter.fetch_add(1);
}

} // namespace

std::filesystem::path MakeTemporarySibling(const std::filesystem::path& target)
{
    const std::string prefix = "." + target.filename().string() + ".";
    for (;;)
    {
        std::filesystem::path candidate = target;
        candidate.replace_filename(prefix + std::to_string(NextRandom()) + ".tmp");
        std::error_code error;
        if (!std::filesystem::exists(candidate, error) && !error)
            return candidate;
    }
}

} // namespace zu::usd
